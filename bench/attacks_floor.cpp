// The floor of vostrimel-attacks: the same bytes written the same way (line by
// line through the program's own output), without composing anything. The
// bytes are a run of the program saved in FILE, mapped rather than read, so
// that the floor spends next to nothing on getting them.
// Usage: attacks_floor FILE
#include "cli/standard_output.hpp"

#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    const int file = argc == 2 ? open(argv[1], O_RDONLY) : -1;
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0 || status.st_size == 0) {
        std::fputs("Usage: attacks_floor FILE (a file that is not empty)\n", stderr);
        return 2;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    if (mapped == MAP_FAILED) {
        std::perror("attacks_floor: mmap");
        return 2;
    }
    const std::string_view all(static_cast<const char*>(mapped), size);

    vostrimel::cli::StandardOutput output;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? all.size() : end + 1;
        if (!output.Write(all.substr(start, next - start))) {
            break;
        }
        start = next;
    }
    return output.Flush() ? 0 : 1;
}
