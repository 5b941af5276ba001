#pragma once

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vostrimel::cli {

/// The attacks a run has printed, for --unique: each text is kept once, so
/// memory grows with the number of attacks (about a hundred bytes each).
class SeenAttacks {
public:
    /// True when `text` is new, which is then kept; false when it was seen.
    bool Add(std::string_view text);
    std::size_t Count() const { return texts.size(); }

private:
    // The texts, packed into large blocks that never move, so that the set
    // can hold views of them.
    std::string_view Keep(std::string_view text);

    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t blockUsed = 0;
    std::size_t blockSize = 0;
    std::unordered_set<std::string_view> texts;
};

} // namespace vostrimel::cli
