#pragma once

#include "window/text_pieces.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vostrimel {

/// What the text boxes' interfaces for screen readers share: the text and
/// editable-text interfaces, with every question for a piece of the text
/// (a character, a word, a line, …) answered from the pieces the box finds.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override;
    QString attributes(int offset, int* start, int* end) const override;

    using QAccessibleTextInterface::text;
    using QAccessibleWidget::text;

protected:
    /// The box's text as screen readers count it, in pieces.
    virtual TextPieces Pieces() const = 0;

private:
    QString Answer(const TextPiece& piece, int* start, int* end) const;
};

/// Gives every `Box` the interface `Accessible` (a BoxAccessible made from
/// the box) in place of Qt's own; installs itself once for each pair.
template <typename Box, typename Accessible>
void InstallBoxAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                auto* box = className == QLatin1String(Box::staticMetaObject.className())
                                ? qobject_cast<Box*>(object)
                                : nullptr;
                return box != nullptr ? new Accessible(box) : nullptr;
            });
        return true;
    }();
    (void)installed;
}

} // namespace vostrimel
