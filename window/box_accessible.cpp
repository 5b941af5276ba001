/*
 * Exposes a box to assistive technology as readable and editable text. The three offset queries
 * get a range from Pieces() and hand it to Answer, which fills the caller's bounds and fetches the
 * string.
 */
#include "window/box_accessible.hpp"

namespace vostrimel {

void* BoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        // The result travels as void*, so it must already point at this base subobject; a bare
        // this could hold another address.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void BoxAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
    } else {
        // A new value replaces the whole content, from 0 to the character count.
        replaceText(0, characterCount(), text);
    }
}

QString BoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                    int* end) const {
    return Answer(Pieces().At(offset, boundary), start, end);
}

QString BoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                        int* start, int* end) const {
    return Answer(Pieces().Before(offset, boundary), start, end);
}

QString BoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                       int* start, int* end) const {
    return Answer(Pieces().After(offset, boundary), start, end);
}

// Reports no attributes over an empty run: offset 5 gives start 5, end 5.
QString BoxAccessible::attributes(int offset, int* start, int* end) const {
    *start = offset;
    *end = offset;
    return {};
}

QString BoxAccessible::Answer(const TextPiece& piece, int* start, int* end) const {
    *start = piece.start;
    *end = piece.end;
    // A negative start marks no piece: the bounds are still passed on, but text() is not called.
    return piece.start < 0 ? QString() : text(piece.start, piece.end);
}

} // namespace vostrimel
