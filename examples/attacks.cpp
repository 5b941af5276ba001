// Prints a few attacks in both languages, as UTF-8: a console program built
// from the generator alone. Usage: attacks [COUNT [SEED]]
#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Usage = "Usage: attacks [COUNT [SEED]]\n";
constexpr std::string_view Help =
    "Prints COUNT attacks (5 unless given, at most 1000) in English, then COUNT\n"
    "in German, one a line, as UTF-8; every second one allows double middle words.\n"
    "With a SEED (a whole number from 0 to 18446744073709551615) the run is\n"
    "reproducible: the same seed gives the same attacks, in the same order, on\n"
    "every platform and build.\n";

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "attacks: %s\n%.*s", message.c_str(), static_cast<int>(Usage.size()),
                 Usage.data());
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::printf("%.*s%.*s", static_cast<int>(Usage.size()), Usage.data(),
                    static_cast<int>(Help.size()), Help.data());
        return 0;
    }
    if (argc > 3) {
        return Fail("too many arguments");
    }
    int count = 5;
    if (argc > 1) {
        const auto parsed = ParseNumber<int>(first);
        if (!parsed || *parsed < 1 || *parsed > 1000) {
            return Fail("COUNT must be a whole number from 1 to 1000, not '" + std::string(first) +
                        "'");
        }
        count = *parsed;
    }
    std::optional<vostrimel::SeededDraw> seeded;
    if (argc > 2) {
        const auto seed = ParseNumber<std::uint64_t>(argv[2]);
        if (!seed) {
            return Fail("SEED must be a whole number from 0 to 18446744073709551615, not '" +
                        std::string(argv[2]) + "'");
        }
        seeded.emplace(*seed);
    }

    vostrimel::WordTables tables;
    for (const auto language :
         {vostrimel::WordLanguage::English, vostrimel::WordLanguage::German}) {
        vostrimel::FillWordLists(tables, language);
        for (int i = 0; i < count; ++i) {
            const bool allowDoubles = i % 2 == 1;
            const std::u32string attack =
                seeded ? vostrimel::ComposeAttack(tables, 9, allowDoubles, *seeded)
                       : vostrimel::ComposeAttack(tables, 9, allowDoubles);
            const std::string line = vostrimel::ToUtf8(attack) + "\n";
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
