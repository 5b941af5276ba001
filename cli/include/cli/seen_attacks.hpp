#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vostrimel::cli {

/// The attacks a run has printed, for --unique: each text is kept once, so
/// memory grows with the number of attacks (about 80 bytes each).
class SeenAttacks {
public:
    /// True when `text` is new, which is then kept; false when it was seen.
    bool Add(std::string_view text);
    std::size_t Count() const { return texts.size(); }

private:
    // An open-addressing table: each slot holds a text's hash and its number
    // plus one (0 for an empty slot), so that most look-ups touch one slot.
    // Not std::unordered_set: its node per text, reached through a bucket
    // before the text, made --unique far slower and larger at a million attacks.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t number = 0;
    };

    std::string_view Keep(std::string_view text);
    void Grow();

    // The texts, packed into large blocks that never move (a block that grew
    // would need room for its old and its new copy at once).
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t blockUsed = 0;
    std::size_t blockSize = 0;
    std::vector<std::string_view> texts;
    std::vector<Slot> slots = std::vector<Slot>(1024);
};

} // namespace vostrimel::cli
