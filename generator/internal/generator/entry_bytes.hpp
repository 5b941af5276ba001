#pragma once

// An entry's UTF-8, for writing attacks out. Not installed.

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vostrimel {

// The bytes of an entry, kept in a block of a fixed size when they fit, so
// that each entry of an attack is written with one copy of that size rather
// than one of the entry's own: WebAssembly engines make every copy whose size
// is known only at run time a call out of the module. The block's bytes past
// the entry's are zeros.
class EntryBytes {
public:
    static constexpr std::size_t Block = 32;

    EntryBytes() = default;
    explicit EntryBytes(std::string bytes) : size(bytes.size()) {
        if (size <= Block) {
            std::memcpy(block.data(), bytes.data(), size);
        } else {
            longer = std::move(bytes);
        }
    }

    std::string_view View() const { return {size <= Block ? block.data() : longer.data(), size}; }

    std::size_t Size() const { return size; }

    // Writes the bytes from `out` on and returns where they end; writes up
    // to Block bytes past that end.
    char* CopyTo(char* out) const {
        if (size <= Block) {
            std::memcpy(out, block.data(), Block);
        } else {
            std::memcpy(out, longer.data(), size);
        }
        return out + size;
    }

private:
    std::array<char, Block> block{};
    std::string longer;
    std::size_t size = 0;
};

} // namespace vostrimel
