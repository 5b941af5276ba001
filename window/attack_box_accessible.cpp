#include "window/attack_box_accessible.hpp"

#include "window/box_accessible.hpp"
#include "window/controls.hpp"
#include "window/text_pieces.hpp"

#include <QFontMetrics>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <vector>

namespace vostrimel {
namespace {

// The box's text as screen readers read it: without the word joiners, and
// where each joiner sits, so that an offset maps to a document position and
// back in a binary search. Built once after each change of the document.
struct ShownText {
    QString text;
    std::vector<qsizetype> joiners;  // document positions, ascending
    std::vector<qsizetype> joinedAt; // the shown offset before which each one sits
    qsizetype documentEnd = 0;       // the last document position

    explicit ShownText(const QString& all) : documentEnd(all.size()) {
        text.reserve(all.size());
        for (qsizetype position = 0; position < all.size(); ++position) {
            if (all[position] == AttackBox::WordJoiner) {
                joinedAt.push_back(text.size());
                joiners.push_back(position);
            } else {
                text.append(all[position]);
            }
        }
    }
    int Count() const { return static_cast<int>(text.size()); }
    // The shown offset of a document position: the joiners before it skipped.
    int Shown(qsizetype position) const {
        const qsizetype clamped = std::clamp<qsizetype>(position, 0, documentEnd);
        return static_cast<int>(clamped -
                                (std::ranges::lower_bound(joiners, clamped) - joiners.begin()));
    }
    // The document position of the offset-th character shown, after any
    // joiner before it (the end of the document for the end of the text).
    qsizetype Document(qsizetype offset) const {
        const qsizetype clamped = std::clamp<qsizetype>(offset, 0, text.size());
        return std::min(documentEnd,
                        clamped + (std::ranges::upper_bound(joinedAt, clamped) - joinedAt.begin()));
    }
};

// Qt's own interface for a text box (which is not public) reports the
// document's text, word joiners and all: 43 characters for 41 shown, every
// offset after a joiner off by one, and the joiners in an AT-SPI copy. This
// one works on the same document, through offsets that skip the joiners.
// Qt asks for extents one character at a time, so each call costs a lookup,
// not a pass over the text.
class AttackBoxAccessible : public BoxAccessible {
public:
    explicit AttackBoxAccessible(AttackBox* box)
        : BoxAccessible(box),
          changed(QObject::connect(box->document(), &QTextDocument::contentsChanged, box,
                                   [this] { shown.reset(); })) {}
    ~AttackBoxAccessible() override { QObject::disconnect(changed); }
    AttackBoxAccessible(const AttackBoxAccessible&) = delete;
    AttackBoxAccessible& operator=(const AttackBoxAccessible&) = delete;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        state.editable = !Box()->isReadOnly();
        state.readOnly = Box()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Shown().text : QAccessibleWidget::text(kind);
    }

    // Selection and caret, in shown offsets.
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = Box()->textCursor();
        const bool selected = index == 0 && cursor.hasSelection();
        *start = selected ? Shown().Shown(cursor.selectionStart()) : 0;
        *end = selected ? Shown().Shown(cursor.selectionEnd()) : 0;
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
    int cursorPosition() const override { return Shown().Shown(Box()->textCursor().position()); }
    void setCursorPosition(int position) override {
        Box()->setTextCursor(Range(position, position));
    }

    // Text.
    QString text(int start, int end) const override {
        const QString& all = Shown().text;
        const qsizetype first = std::clamp<qsizetype>(start, 0, all.size());
        return all.mid(first, std::clamp<qsizetype>(end, first, all.size()) - first);
    }
    int characterCount() const override { return Shown().Count(); }

    // Geometry, on the screen.
    QRect characterRect(int offset) const override {
        const ShownText& shown = Shown();
        if (offset < 0 || offset >= shown.Count()) {
            return {};
        }
        QTextCursor cursor = Box()->textCursor();
        cursor.setPosition(static_cast<int>(shown.Document(offset)));
        QRect rect = Box()->cursorRect(cursor);
        rect.setWidth(QFontMetrics(Box()->font()).horizontalAdvance(shown.text.at(offset)));
        return rect.translated(Box()->viewport()->mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = Box()->viewport()->mapFromGlobal(point);
        if (!Box()->viewport()->rect().contains(inside)) {
            return -1;
        }
        return Shown().Shown(Box()->cursorForPosition(inside).position());
    }
    void scrollToSubstring(int, int) override {} // the box shows its whole text

    // Editing, cut as a paste is.
    void deleteText(int start, int end) override { Range(start, end).removeSelectedText(); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (!Box()->isReadOnly()) {
            QTextCursor range = Range(start, end);
            Box()->replaceBounded(range, text);
        }
    }

private:
    AttackBox* Box() const { return static_cast<AttackBox*>(widget()); }

    const ShownText& Shown() const {
        if (!shown) {
            shown.emplace(Box()->toPlainText());
        }
        return *shown;
    }

    // From the start of the text, the range takes any joiner at the start
    // too, and to its end any at the end: replacing the whole text leaves none.
    QTextCursor Range(int start, int end) const {
        const ShownText& text = Shown();
        const auto position = [&text](int offset) {
            return static_cast<int>(offset <= 0              ? 0
                                    : offset >= text.Count() ? text.documentEnd
                                                             : text.Document(offset));
        };
        QTextCursor cursor = Box()->textCursor();
        cursor.setPosition(position(start));
        cursor.setPosition(position(end), QTextCursor::KeepAnchor);
        return cursor;
    }

    TextPieces Pieces() const override {
        return {Shown().Count(), cursorPosition(),
                [this](int offset, QAccessible::TextBoundaryType boundary) {
                    QTextCursor cursor = Box()->textCursor();
                    cursor.setPosition(static_cast<int>(Shown().Document(offset)));
                    const auto [first, last] =
                        QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
                    return TextPiece{Shown().Shown(first), Shown().Shown(last)};
                }};
    }

    QMetaObject::Connection changed;
    mutable std::optional<ShownText> shown;
};

} // namespace

void InstallAttackBoxAccessibility() {
    InstallBoxAccessible<AttackBox, AttackBoxAccessible>();
}

} // namespace vostrimel
