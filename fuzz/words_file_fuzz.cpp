// A words file of any bytes: read, it is refused with a line inside the file
// or gives tables of 1 to 255 entries that the library takes. Tables that
// can make every attack then make a few in text and as JSON, each of whose
// entries is read back from its draws and its text; a composer that finds
// no word may give up (the words can leave it none at times), nothing else.
#include "cli/attack_lines.hpp"
#include "cli/word_file.hpp"

#include <vostrimel/word_tables.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = vostrimel::cli::ReadWordFile(bytes);
    if (const auto* error = std::get_if<vostrimel::cli::WordFileError>(&read)) {
        const std::size_t lines =
            static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        if (error->line < 1 || error->line > lines + 1 || error->message.empty()) {
            std::abort();
        }
        return 0;
    }
    const auto& file = std::get<vostrimel::cli::WordFile>(read);
    for (const std::int16_t maxLength : {3, 9}) {
        for (const bool allowDoubles : {false, true}) {
            if (vostrimel::cli::UnusableTables(file, maxLength, allowDoubles)) {
                continue;
            }
            vostrimel::cli::AttackOptions options;
            options.maxLength = maxLength;
            options.allowDoubles = allowDoubles;
            options.wordsFile = "fuzz.txt";
            const vostrimel::WordTables tables(vostrimel::cli::ToWordLists(file));
            for (const auto format :
                 {vostrimel::cli::OutputFormat::Text, vostrimel::cli::OutputFormat::Json}) {
                options.format = format;
                vostrimel::cli::AttackLines lines(options, tables, size);
                std::string out;
                try {
                    for (int i = 0; i < 20; ++i) {
                        lines.AppendNext(out);
                    }
                } catch (const std::invalid_argument&) {
                    // no word to draw for one attack
                }
            }
        }
    }
    return 0;
}
