#include "generator/word_facts.hpp"

#include <vostrimel/utf8.hpp>
#include <vostrimel/word_tables.hpp>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace vostrimel {
namespace {

// Casters 0-8 are single names; 9-17 are the same names under one title.
// Names 7 and 8, and the titled forms built on them, differ by language.
constexpr std::array<std::size_t, 4> LanguageCasterSlots = {7, 8, 16, 17};

constexpr std::array<std::u32string_view, 14> SharedCasters = {
    U"Kaito",       U"Mirai",       U"Tetsu",        U"Yuki",         U"Hiro",
    U"Nami",        U"Goro",        U"Sensei Kaito", U"Sensei Mirai", U"Sensei Tetsu",
    U"Sensei Yuki", U"Sensei Hiro", U"Sensei Nami",  U"Sensei Goro",
};
constexpr std::array<std::size_t, 14> SharedCasterSlots = {0, 1,  2,  3,  4,  5,  6,
                                                           9, 10, 11, 12, 13, 14, 15};

struct LanguageWords {
    std::array<std::u32string_view, 4> casters; // for LanguageCasterSlots
    std::array<std::u32string_view, 40> opening;
    std::array<std::u32string_view, 40> middle;
    std::array<std::u32string_view, 26> closing;
};

// The German entry at an index is mostly the counterpart of the English one;
// names and set phrases (openings 29-39) are not translated.
constexpr LanguageWords English = {
    {U"Storm", U"Raven", U"Sensei Storm", U"Sensei Raven"},
    {
        U"Dragon",
        U"Thunder",
        U"Burning",
        U"Frozen",
        U"Atomic",
        U"Shock",
        U"Cyclone",
        U"Ultimate",
        U"Ninja",
        U"Golden",
        U"Shadow",
        U"Heavenly",
        U"Infernal",
        U"Supersonic",
        U"Giant",
        U"Mighty",
        U"Turbo",
        U"Berserk",
        U"Rocket",
        U"Ancient",
        U"Deadly",
        U"Iron Fist",
        U"Kung Fu",
        U"Ultra Mega",
        U"Grandpa's Secret",
        U"Grandma's Special",
        U"Full Power",
        U"No Mercy",
        U"Hocus Pocus",
        U"Zeus",
        U"Odin",
        U"Excalibur",
        U"Atlantis",
        U"Fujiyama",
        U"Banzai",
        U"Armageddon",
        U"Hasta la Vista",
        U"Deus ex Machina",
        U"Carpe Diem",
        U"Mamma Mia",
    },
    {
        U"Fire",     U"Ice",      U"Thunder", U"Lightning", U"Storm",   U"Wind",    U"Octopus",
        U"Snow",     U"Hail",     U"Hamster", U"Tornado",   U"Earth",   U"Water",   U"Lava",
        U"Steel",    U"Nunchaku", U"Sword",   U"Axe",       U"Hammer",  U"Spear",   U"Arrow",
        U"Shuriken", U"Shield",   U"Cannon",  U"Rose",      U"Cactus",  U"Bamboo",  U"Lotus",
        U"Coconut",  U"Thorn",    U"Banana",  U"Noodle",    U"Cheese",  U"Pudding", U"Sausage",
        U"Pretzel",  U"Dragon",   U"Tiger",   U"Bear",      U"Phoenix",
    },
    {
        U"Punch",     U"Kick",     U"Slash",       U"Scream",     U"Shock",      U"Strike",
        U"Blast",     U"Wave",     U"Smash",       U"Cyclone",    U"Boomerang",  U"Tornado",
        U"Explosion", U"Illusion", U"Inferno",     U"Finale",     U"Tsunami",    U"Supernova",
        U"Meteor",    U"Uppercut", U"Flying Kick", U"Battle Cry", U"Final Blow", U"Spin Attack",
        U"Fist",      U"Headbutt",
    },
};

constexpr LanguageWords German = {
    {U"Sturm", U"Rabe", U"Sensei Sturm", U"Sensei Rabe"},
    {
        U"Drachen-",      U"Donner-",        U"Feuer-",          U"Eis-",        U"Stahl-",
        U"Schock-",       U"Wirbel-",        U"Super-",          U"Ninja-",      U"Gold-",
        U"Schatten-",     U"Himmels-",       U"Höllen-",         U"Überschall-", U"Riesen-",
        U"Kraft-",        U"Turbo-",         U"Wahnsinns-",      U"Raketen-",    U"Uralt-",
        U"Todes-",        U"Eisenfaust-",    U"Kung-Fu-",        U"Ultra-Mega-", U"Opas Geheim-",
        U"Omas Spezial-", U"Volle Kanne",    U"Ohne Gnade",      U"Hokus-Pokus", U"Zeus",
        U"Odin",          U"Excalibur",      U"Atlantis",        U"Fujiyama",    U"Banzai",
        U"Armageddon",    U"Hasta la Vista", U"Deus ex Machina", U"Carpe Diem",  U"Mamma Mia",
    },
    {
        U"Feuer-",     U"Eis-",      U"Donner-",  U"Blitz-",   U"Sturm-",  U"Wind-",    U"Kraken-",
        U"Schnee-",    U"Hagel-",    U"Hamster-", U"Tornado-", U"Erd-",    U"Wasser-",  U"Lava-",
        U"Stahl-",     U"Nunchaku-", U"Schwert-", U"Axt-",     U"Hammer-", U"Speer-",   U"Pfeil-",
        U"Shuriken-",  U"Schild-",   U"Kanonen-", U"Rosen-",   U"Kaktus-", U"Bambus-",  U"Lotus-",
        U"Kokosnuss-", U"Dornen-",   U"Bananen-", U"Nudel-",   U"Käse-",   U"Pudding-", U"Wurst-",
        U"Brezel-",    U"Drachen-",  U"Tiger-",   U"Bären-",   U"Phönix-",
    },
    {
        U"Faustschlag", U"Tritt",    U"Hieb",        U"Schrei",      U"Schock",     U"Schlag",
        U"Knall",       U"Welle",    U"Stoß",        U"Wirbel",      U"Bumerang",   U"Tornado",
        U"Explosion",   U"Illusion", U"Inferno",     U"Finale",      U"Tsunami",    U"Supernova",
        U"Meteor",      U"Uppercut", U"Sprungtritt", U"Kampfschrei", U"Gnadenstoß", U"Drehattacke",
        U"Pranke",      U"Kopfnuss",
    },
};

template <std::size_t N>
void Assign(std::array<std::u32string, N>& table, const std::array<std::u32string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i) {
        table[i].assign(words[i]);
    }
}

// Ten entries of this length at most, with their spaces, still count in 32
// bits, as the composer does.
constexpr std::size_t LongestEntry = 65535;

EntryFacts FactsOf(std::u32string_view entry) {
    if (entry.size() > LongestEntry) {
        throw std::length_error("WordTables: an entry of more than 65535 characters");
    }
    EntryFacts facts;
    facts.utf8 = ToUtf8(entry);
    facts.length = entry.size();
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] == U' ') {
            facts.afterLastSpace = i + 1;
        } else if (entry[i] == U'-') {
            facts.afterHyphenBeforeLast = facts.afterLastHyphen;
            facts.afterLastHyphen = i + 1;
        }
    }
    facts.endsWithHyphen = !entry.empty() && entry.back() == U'-';
    return facts;
}

// Bit i: `text` occurs in table[i].
template <typename Mask, std::size_t N>
Mask EntriesHolding(std::u32string_view text, const std::array<std::u32string, N>& table) {
    static_assert(N <= sizeof(Mask) * 8);
    Mask holding = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (OccursIn(text, table[i])) {
            holding |= Mask{1} << i;
        }
    }
    return holding;
}

// Bit i: table[i] ends with `text`.
template <typename Mask, std::size_t N>
Mask EntriesEndingWith(std::u32string_view text, const std::array<std::u32string, N>& table) {
    static_assert(N <= sizeof(Mask) * 8);
    Mask ending = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].ends_with(text)) {
            ending |= Mask{1} << i;
        }
    }
    return ending;
}

std::shared_ptr<const WordFacts> WorkOutFacts(const WordLists& words) {
    auto facts = std::make_shared<WordFacts>();
    for (std::size_t i = 0; i < words.CasterWords.size(); ++i) {
        facts->casterWords[i] = FactsOf(words.CasterWords[i]);
    }
    for (std::size_t i = 0; i < words.OpeningWords.size(); ++i) {
        facts->openingWords[i] = FactsOf(words.OpeningWords[i]);
    }
    for (std::size_t i = 0; i < words.MiddleWords.size(); ++i) {
        const std::u32string& word = words.MiddleWords[i];
        MiddleWordFacts& middle = facts->middleWords[i];
        static_cast<EntryFacts&>(middle) = FactsOf(word);
        middle.insideMiddleWords = EntriesHolding<std::uint64_t>(word, words.MiddleWords);
        middle.usedTestNeedsText = word.empty() || middle.afterLastSpace != 0;
    }
    for (std::size_t i = 0; i < words.ClosingWords.size(); ++i) {
        const std::u32string& word = words.ClosingWords[i];
        ClosingWordFacts& closing = facts->closingWords[i];
        static_cast<EntryFacts&>(closing) = FactsOf(word);
        closing.insideCasterWords = EntriesHolding<std::uint32_t>(word, words.CasterWords);
        closing.insideOpeningWords = EntriesHolding<std::uint64_t>(word, words.OpeningWords);
        closing.insideMiddleWords = EntriesHolding<std::uint64_t>(word, words.MiddleWords);
        for (std::size_t space = word.find(U' '); space != std::u32string::npos;
             space = word.find(U' ', space + 1)) {
            const std::u32string_view before = std::u32string_view(word).substr(0, space);
            closing.runsOnFromCasterWords |=
                EntriesEndingWith<std::uint32_t>(before, words.CasterWords);
            closing.runsOnFromOpeningWords |=
                EntriesEndingWith<std::uint64_t>(before, words.OpeningWords);
            closing.runsOnFromMiddleWords |=
                EntriesEndingWith<std::uint64_t>(before, words.MiddleWords);
        }
        closing.needsText = word.empty() || word.front() == U' ' || closing.afterLastHyphen != 0;
    }
    return facts;
}

} // namespace

WordTables::WordTables() : WordTables(WordLists{}) {}

WordTables::WordTables(WordLists entries)
    : entries(std::move(entries)), facts(WorkOutFacts(this->entries)) {}

void FillWordLists(WordTables& tables, WordLanguage language) {
    WordLists& entries = tables.entries;
    for (std::size_t i = 0; i < SharedCasters.size(); ++i) {
        entries.CasterWords[SharedCasterSlots[i]].assign(SharedCasters[i]);
    }
    const LanguageWords& words = language == WordLanguage::English ? English : German;
    for (std::size_t i = 0; i < LanguageCasterSlots.size(); ++i) {
        entries.CasterWords[LanguageCasterSlots[i]].assign(words.casters[i]);
    }
    Assign(entries.OpeningWords, words.opening);
    Assign(entries.MiddleWords, words.middle);
    Assign(entries.ClosingWords, words.closing);
    tables.facts = WorkOutFacts(entries);
}

} // namespace vostrimel
