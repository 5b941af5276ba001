#include "window/text_pieces.hpp"

#include <algorithm>

namespace vostrimel {
namespace {

bool Holds(const TextPiece& piece) {
    return piece.end > piece.start;
}

} // namespace

int TextPieces::Meant(int offset) const {
    if (offset == -1) {
        return count;
    }
    return offset == -2 ? cursor : offset;
}

TextPiece TextPieces::At(int offset, QAccessible::TextBoundaryType boundary) const {
    const int at = Meant(offset);
    if (count == 0 || at < 0 || at > count ||
        (at == count && boundary == QAccessible::CharBoundary)) {
        return {};
    }
    return boundary == QAccessible::NoBoundary ? TextPiece{0, count} : around(at, boundary);
}

TextPiece TextPieces::Before(int offset, QAccessible::TextBoundaryType boundary) const {
    const int at = Meant(offset);
    if (at <= 0 || at > count || boundary == QAccessible::NoBoundary) {
        return {};
    }
    const TextPiece current = around(at, boundary);
    const int start = Holds(current) ? std::min(current.start, at) : at;
    // Back, a piece at a time, past any space between pieces.
    for (int before = start - 1; before >= 0;) {
        const TextPiece piece = around(before, boundary);
        if (Holds(piece) && piece.start < start) {
            return piece;
        }
        before = std::min(before, piece.start) - 1;
    }
    return {};
}

TextPiece TextPieces::After(int offset, QAccessible::TextBoundaryType boundary) const {
    const int at = Meant(offset);
    if (at < 0 || at >= count || boundary == QAccessible::NoBoundary) {
        return {};
    }
    const TextPiece current = around(at, boundary);
    const int end = Holds(current) ? std::max(current.end, at) : at;
    // On, a piece at a time: a line ends before its last space, so the next
    // one may start further on.
    for (int after = end; after < count;) {
        const TextPiece piece = around(after, boundary);
        if (Holds(piece) && piece.start >= end) {
            return piece;
        }
        after = std::max(after + 1, piece.end);
    }
    return {};
}

} // namespace vostrimel
