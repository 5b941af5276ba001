#include "window/attack_box_accessible.hpp"

#include "window/controls.hpp"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace vostrimel {
namespace {

// Qt's own interface for a text box (which is not public) reports the
// document's text, word joiners and all: 43 characters for 41 shown, every
// offset after a joiner off by one, and the joiners in an AT-SPI copy. This
// one works on the same document, through offsets that skip the joiners.
class AttackBoxAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AttackBoxAccessible(AttackBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        state.editable = !Box()->isReadOnly();
        state.readOnly = Box()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Box()->attack() : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
        } else if (!Box()->isReadOnly()) {
            QTextCursor all = Range(0, characterCount());
            Box()->replaceBounded(all, text);
        }
    }

    // Selection and caret, in shown offsets.
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = Box()->textCursor();
        const bool selected = index == 0 && cursor.hasSelection();
        *start = selected ? Shown(cursor.selectionStart()) : 0;
        *end = selected ? Shown(cursor.selectionEnd()) : 0;
    }
    int selectionCount() const override { return Box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            QTextCursor cursor = Box()->textCursor();
            cursor.clearSelection();
            Box()->setTextCursor(cursor);
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Box()->setTextCursor(Range(start, end));
        }
    }
    int cursorPosition() const override { return Shown(Box()->textCursor().position()); }
    void setCursorPosition(int position) override {
        Box()->setTextCursor(Range(position, position));
    }

    // Text.
    QString text(int start, int end) const override { return Without(Range(start, end)); }
    int characterCount() const override { return static_cast<int>(Box()->attack().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return Boundaries(Document(offset), boundary, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        QTextCursor cursor = Box()->textCursor();
        cursor.setPosition(Document(offset));
        return Boundaries(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary).first - 1,
                          boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        // The first piece that starts after the one at the offset (a line
        // ends before its last space, so the next one may start further on).
        QTextCursor cursor = Box()->textCursor();
        cursor.setPosition(Document(offset));
        const auto current = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
        const int last = Box()->document()->characterCount() - 1;
        int next = current.second;
        for (cursor.setPosition(next);
             next < last && QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary) == current;
             cursor.setPosition(++next)) {
        }
        return Boundaries(next, boundary, start, end);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset;
        return {};
    }

    // Geometry, on the screen.
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) {
            return {};
        }
        QTextCursor cursor = Box()->textCursor();
        cursor.setPosition(Document(offset));
        QRect rect = Box()->cursorRect(cursor);
        rect.setWidth(QFontMetrics(Box()->font()).horizontalAdvance(character));
        return rect.translated(Box()->viewport()->mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = Box()->viewport()->mapFromGlobal(point);
        if (!Box()->viewport()->rect().contains(inside)) {
            return -1;
        }
        return Shown(Box()->cursorForPosition(inside).position());
    }
    void scrollToSubstring(int, int) override {} // the box shows its whole text

    // Editing, cut as a paste is.
    void deleteText(int start, int end) override { Range(start, end).removeSelectedText(); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        QTextCursor range = Range(start, end);
        Box()->replaceBounded(range, text);
    }

private:
    AttackBox* Box() const { return static_cast<AttackBox*>(widget()); }

    // The shown offset of a document position: the joiners before it skipped.
    int Shown(int position) const {
        const QString all = Box()->toPlainText();
        const int end = std::clamp<int>(position, 0, static_cast<int>(all.size()));
        return end - static_cast<int>(QStringView(all).first(end).count(AttackBox::WordJoiner));
    }

    // The document position of a shown offset: that of the offset-th character
    // shown, after any joiner before it.
    int Document(int offset) const {
        const QString all = Box()->toPlainText();
        int shown = 0;
        int position = 0;
        while (position < all.size() &&
               (shown < offset || all[position] == AttackBox::WordJoiner)) {
            shown += all[position] == AttackBox::WordJoiner ? 0 : 1;
            ++position;
        }
        return position;
    }

    QTextCursor Range(int start, int end) const {
        QTextCursor cursor = Box()->textCursor();
        cursor.setPosition(Document(start));
        cursor.setPosition(Document(end), QTextCursor::KeepAnchor);
        return cursor;
    }

    static QString Without(const QTextCursor& cursor) {
        return cursor.selectedText()
            .replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'))
            .remove(AttackBox::WordJoiner);
    }

    QString Boundaries(int position, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const {
        QTextCursor cursor = Box()->textCursor();
        cursor.setPosition(std::clamp(position, 0, Box()->document()->characterCount() - 1));
        const auto [first, last] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
        *start = Shown(first);
        *end = Shown(last);
        return text(*start, *end);
    }
};

QAccessibleInterface* AttackBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(AttackBox::staticMetaObject.className())) {
        if (auto* box = qobject_cast<AttackBox*>(object)) {
            return new AttackBoxAccessible(box);
        }
    }
    return nullptr;
}

} // namespace

void InstallAttackBoxAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&AttackBoxFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vostrimel
