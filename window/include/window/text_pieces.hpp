#pragma once

#include <QAccessible>
#include <functional>

namespace vostrimel {

/// A piece of a box's text that a screen reader asks for, from `start` to
/// `end` (exclusive) in the offsets of the characters shown; -1 and -1 for none.
struct TextPiece {
    int start = -1;
    int end = -1;
    friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

/// A box's own finder: the piece of a kind (a word, a line, …) that holds the
/// character at `offset`, 0 <= offset <= the count of characters (the end of
/// the text belongs to the piece it ends).
using PieceAround = std::function<TextPiece(int offset, QAccessible::TextBoundaryType boundary)>;

/// What a screen reader's text calls ask of a box of `count` characters with
/// its caret at `cursor`, for any offset (-1 is the end of the text and -2 the
/// caret, as Qt's own interfaces take them): the piece at the offset, the last
/// one that ends before the piece at the offset, the first one that starts
/// after it. Outside the text, before the first piece and after the last there
/// is none. Each call asks `around` a few times, once per piece it passes.
class TextPieces {
public:
    TextPieces(int count, int cursor, PieceAround around)
        : count(count), cursor(cursor), around(std::move(around)) {}

    TextPiece At(int offset, QAccessible::TextBoundaryType boundary) const;
    TextPiece Before(int offset, QAccessible::TextBoundaryType boundary) const;
    TextPiece After(int offset, QAccessible::TextBoundaryType boundary) const;

private:
    int Meant(int offset) const;

    int count;
    int cursor;
    PieceAround around;
};

} // namespace vostrimel
