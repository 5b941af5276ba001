#include "window/platform/max_length_box_accessible.hpp"

#include "window/box_accessible.hpp"
#include "window/controls.hpp"
#include "window/text_pieces.hpp"

#include <QFontMetrics>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace vostrimel {
namespace {

// Seen with Qt 6.4.2 (Debian 12 and Qt for Windows built from its source):
// Qt's own interface for a line edit (QAccessibleLineEdit) looks for the end
// of a word or a sentence with a loop that never ends when the offset is the
// end of the text: one question for the word at the caret after the digit
// typed keeps the window busy for good. This one finds pieces as the attack
// box does, in a document of the box's one line. On for the Qt 6.4 series it
// was seen with; with a newer Qt, Qt's own answers, and the window test of
// the box's pieces says whether it still needs this.
class MaxLengthBoxAccessible : public BoxAccessible {
public:
    explicit MaxLengthBoxAccessible(MaxLengthBox* box) : BoxAccessible(box) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.editable = !Box()->isReadOnly();
        state.readOnly = Box()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Box()->text() : QAccessibleWidget::text(kind);
    }

    // Selection and caret.
    void selection(int index, int* start, int* end) const override {
        const bool selected = index == 0 && Box()->hasSelectedText();
        *start = selected ? Box()->selectionStart() : 0;
        *end = selected ? Box()->selectionEnd() : 0;
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Box()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            const int first = Clamped(start);
            Box()->setSelection(first, Clamped(end) - first);
        }
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(Clamped(position)); }

    // Text.
    QString text(int start, int end) const override {
        const int first = Clamped(start);
        return Box()->text().mid(first, std::max(first, Clamped(end)) - first);
    }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }

    // Geometry, on the screen: the caret's rectangle (which Qt centres on
    // the caret) gives where the text starts in the box, scrolled or not.
    QRect characterRect(int offset) const override {
        const QString text = Box()->text();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics(Box()->font());
        const QRectF caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        const qreal origin =
            caret.center().x() - metrics.horizontalAdvance(text.left(Box()->cursorPosition()));
        const QRect rect(qRound(origin + metrics.horizontalAdvance(text.left(offset))),
                         qRound(caret.top()), metrics.horizontalAdvance(text.at(offset)),
                         qRound(caret.height()));
        return rect.translated(Box()->mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = Box()->mapFromGlobal(point);
        return Box()->rect().contains(inside) ? Box()->cursorPositionAt(inside) : -1;
    }
    void scrollToSubstring(int start, int end) override {
        Box()->setCursorPosition(Clamped(end));
        Box()->setCursorPosition(Clamped(start));
    }

    // Editing, cut as a paste is.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (Box()->isReadOnly()) {
            return;
        }
        const int first = Clamped(start);
        const int last = std::max(first, Clamped(end));
        Box()->setText(Box()->Bounded(Box()->text().left(first) + text + Box()->text().mid(last)));
    }

private:
    MaxLengthBox* Box() const { return static_cast<MaxLengthBox*>(widget()); }

    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    TextPieces Pieces() const override {
        const QString text = Box()->text();
        return {characterCount(), cursorPosition(),
                [text](int offset, QAccessible::TextBoundaryType boundary) {
                    // The box is one line: a line is its paragraph.
                    if (boundary == QAccessible::LineBoundary) {
                        boundary = QAccessible::ParagraphBoundary;
                    }
                    QTextDocument document(text);
                    QTextCursor cursor(&document);
                    cursor.setPosition(offset);
                    const auto [first, last] =
                        QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
                    return TextPiece{first, last};
                }};
    }
};

} // namespace

void InstallMaxLengthBoxAccessibility() {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    InstallBoxAccessible<MaxLengthBox, MaxLengthBoxAccessible>();
#endif
}

} // namespace vostrimel
