/*
 * Remembers distinct texts and numbers them from 1 in order of arrival. Add hashes a text and
 * probes an open-addressed table, where number 0 marks an empty slot; a new text is copied by Keep
 * into a character block, and Grow doubles the table once it is more than half full.
 */
#include "cli/seen_attacks.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace vostrimel::cli {
namespace {

constexpr std::size_t BlockSize = 1024 * 1024;

} // namespace

bool SeenAttacks::Add(std::string_view text) {
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
    // The mask stands in for a modulo, so the slot count must be a power of two.
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    for (; slots[at].number != 0; at = (at + 1) & mask) {
        if (slots[at].hash == hash && texts[slots[at].number - 1] == text) {
            return false;
        }
    }
    if (Count() >= 0xFFFFFFFEu) {
        throw std::length_error("SeenAttacks: more attacks than it can number");
    }
    texts.push_back(Keep(text));
    slots[at] = {hash, static_cast<std::uint32_t>(Count())};
    // At most half full, so that a look-up finds an empty slot soon.
    if (2 * Count() > slots.size()) {
        Grow();
    }
    return true;
}

std::string_view SeenAttacks::Keep(std::string_view text) {
    if (blocks.empty() || blockSize - blockUsed < text.size()) {
        // A text longer than BlockSize gets a block of its own length. Blocks are not resized, so
        // earlier views stay valid.
        blockSize = std::max(BlockSize, text.size());
        blocks.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
        blockUsed = 0;
    }
    char* const start = blocks.back().get() + blockUsed;
    std::memcpy(start, text.data(), text.size());
    blockUsed += text.size();
    return {start, text.size()};
}

void SeenAttacks::Grow() {
    std::vector<Slot> grown(2 * slots.size());
    const std::size_t mask = grown.size() - 1;
    for (const Slot& slot : slots) {
        if (slot.number == 0) {
            continue;
        }
        // The stored hash places the slot again without reading its text.
        std::size_t at = slot.hash & mask;
        while (grown[at].number != 0) {
            at = (at + 1) & mask;
        }
        grown[at] = slot;
    }
    slots = std::move(grown);
}

} // namespace vostrimel::cli
