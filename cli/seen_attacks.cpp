#include "cli/seen_attacks.hpp"

#include <algorithm>
#include <cstring>

namespace vostrimel::cli {
namespace {

constexpr std::size_t BlockSize = 1024 * 1024;

} // namespace

bool SeenAttacks::Add(std::string_view text) {
    if (texts.find(text) != texts.end()) {
        return false;
    }
    texts.insert(Keep(text));
    return true;
}

std::string_view SeenAttacks::Keep(std::string_view text) {
    if (blocks.empty() || blockSize - blockUsed < text.size()) {
        blockSize = std::max(BlockSize, text.size());
        blocks.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
        blockUsed = 0;
    }
    char* const start = blocks.back().get() + blockUsed;
    std::memcpy(start, text.data(), text.size());
    blockUsed += text.size();
    return {start, text.size()};
}

} // namespace vostrimel::cli
