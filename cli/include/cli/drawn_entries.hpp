#pragma once

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/word_tables.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vostrimel::cli {

/// Which entries of the four tables one attack drew: its caster, opening
/// word, middle words and closing word.
struct AttackEntries {
    std::uint8_t caster = 0;
    std::uint8_t opening = 0;
    std::array<std::uint8_t, 7> middleWords{};
    std::uint8_t middleWordCount = 0;
    std::uint8_t closing = 0;
};

/// Reads back which entries an attack drew, from the draws that made it and
/// its text, since an Attack shows its text only. The draws come in the
/// composition's order: the number of middle words, the caster, the opening,
/// each middle word tried, each closing word tried; the last draw is the
/// closing word, and the middle words are those of the tried ones that the
/// text holds, in order.
class DrawnEntries {
public:
    explicit DrawnEntries(const WordTables& tables);

    /// A draw for Compose that takes its numbers from `draw` and notes them.
    template <typename Draw>
    class Recorder {
    public:
        Recorder(Draw& draw, std::vector<std::uint8_t>& drawn) : draw(draw), drawn(drawn) {}
        std::uint8_t operator()(std::uint8_t max) {
            drawn.push_back(draw(max));
            return drawn.back();
        }

    private:
        Draw& draw;
        std::vector<std::uint8_t>& drawn;
    };

    /// Starts the notes of the next attack; its draws go through the result.
    template <typename Draw>
    Recorder<Draw> Record(Draw& draw) {
        drawn.clear();
        return {draw, drawn};
    }
    /// The entries of the attack of the draws noted since Record, whose text
    /// (without break spaces, in UTF-8) is `text`; nothing when they do not
    /// make it.
    std::optional<AttackEntries> Read(std::string_view text);

private:
    // One way through the tried middle words: where it has got to in the
    // text, how many words it still has to find, the step it came from and
    // the word it took.
    struct Step {
        std::size_t at;
        std::uint8_t left;
        std::size_t from;
        std::uint8_t word;
    };

    bool ReadMiddleWordsInTurn(std::string_view text, std::size_t at, std::size_t end,
                               AttackEntries& entries) const;
    bool ReadMiddleWordsAnyWay(std::string_view text, std::size_t middleStart,
                               std::size_t middleEnd, AttackEntries& entries);

    // The UTF-8 of every entry, table by table.
    std::array<std::vector<std::string>, 4> utf8;
    std::vector<std::uint8_t> drawn;
    // Reused from attack to attack.
    std::vector<Step> steps;
    std::vector<std::uint8_t> reached;
};

} // namespace vostrimel::cli
