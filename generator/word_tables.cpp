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
    std::array<std::u32string_view, OpeningEntries> opening;
    std::array<std::u32string_view, MiddleEntries> middle;
    std::array<std::u32string_view, ClosingEntries> closing;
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
        U"Metal",
        U"Shock",
        U"Cyclone",
        U"Ultimate",
        U"Secret",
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
        U"Fire",    U"Ice",      U"Thunder", U"Lightning", U"Storm",   U"Wind",    U"Rain",
        U"Snow",    U"Hail",     U"Fog",     U"Tornado",   U"Earth",   U"Water",   U"Lava",
        U"Steel",   U"Nunchaku", U"Sword",   U"Axe",       U"Hammer",  U"Spear",   U"Arrow",
        U"Dagger",  U"Shield",   U"Cannon",  U"Rose",      U"Cactus",  U"Bamboo",  U"Lotus",
        U"Oak",     U"Thorn",    U"Banana",  U"Noodle",    U"Cheese",  U"Pudding", U"Sausage",
        U"Pretzel", U"Dragon",   U"Tiger",   U"Bear",      U"Phoenix",
    },
    {
        U"Punch",     U"Kick",     U"Slash",       U"Scream",     U"Shock",      U"Strike",
        U"Blast",     U"Wave",     U"Smash",       U"Cyclone",    U"Reflection", U"Tornado",
        U"Explosion", U"Illusion", U"Inferno",     U"Finale",     U"Tsunami",    U"Supernova",
        U"Meteor",    U"Uppercut", U"Flying Kick", U"Battle Cry", U"Final Blow", U"Spin Attack",
        U"Fist",      U"Stomp",
    },
};

constexpr LanguageWords German = {
    {U"Sturm", U"Rabe", U"Sensei Sturm", U"Sensei Rabe"},
    {
        U"Drachen-",      U"Donner-",        U"Feuer-",          U"Eis-",        U"Stahl-",
        U"Schock-",       U"Wirbel-",        U"Super-",          U"Geheim-",     U"Gold-",
        U"Schatten-",     U"Himmels-",       U"Höllen-",         U"Überschall-", U"Riesen-",
        U"Kraft-",        U"Turbo-",         U"Wahnsinns-",      U"Raketen-",    U"Ur-",
        U"Todes-",        U"Eisenfaust-",    U"Kung-Fu-",        U"Ultra-Mega-", U"Opas Geheim-",
        U"Omas Spezial-", U"Volle Kanne",    U"Ohne Gnade",      U"Hokus-Pokus", U"Zeus",
        U"Odin",          U"Excalibur",      U"Atlantis",        U"Fujiyama",    U"Banzai",
        U"Armageddon",    U"Hasta la Vista", U"Deus ex Machina", U"Carpe Diem",  U"Mamma Mia",
    },
    {
        U"Feuer-",  U"Eis-",      U"Donner-",  U"Blitz-",   U"Sturm-",  U"Wind-",    U"Regen-",
        U"Schnee-", U"Hagel-",    U"Nebel-",   U"Tornado-", U"Erd-",    U"Wasser-",  U"Lava-",
        U"Stahl-",  U"Nunchaku-", U"Schwert-", U"Axt-",     U"Hammer-", U"Speer-",   U"Pfeil-",
        U"Dolch-",  U"Schild-",   U"Kanonen-", U"Rosen-",   U"Kaktus-", U"Bambus-",  U"Lotus-",
        U"Eichen-", U"Dornen-",   U"Bananen-", U"Nudel-",   U"Käse-",   U"Pudding-", U"Wurst-",
        U"Brezel-", U"Drachen-",  U"Tiger-",   U"Bären-",   U"Phönix-",
    },
    {
        U"Faustschlag", U"Tritt",       U"Hieb",       U"Schrei",      U"Schock",
        U"Schlag",      U"Knall",       U"Welle",      U"Stoß",        U"Wirbel",
        U"Spiegelung",  U"Tornado",     U"Explosion",  U"Illusion",    U"Inferno",
        U"Finale",      U"Tsunami",     U"Supernova",  U"Meteor",      U"Uppercut",
        U"Sprungtritt", U"Kampfschrei", U"Gnadenstoß", U"Drehattacke", U"Pranke",
        U"Stampftritt",
    },
};

template <std::size_t N>
void Assign(std::array<std::u32string, N>& table, const std::array<std::u32string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i) {
        table[i].assign(words[i]);
    }
}

// Ten entries of this length at most, with their spaces, still count in 32
// bits, as an attack does.
constexpr std::size_t LongestEntry = 65535;

void Describe(TableEntry& entry, std::u32string_view text, std::size_t index) {
    if (text.size() > LongestEntry) {
        throw std::length_error("WordTables: an entry of more than 65535 characters");
    }
    entry.text = text;
    entry.utf8 = ToUtf8(text);
    entry.index = static_cast<std::uint8_t>(index);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U' ') {
            entry.afterLastSpace = i + 1;
        } else if (text[i] == U'-') {
            entry.afterHyphenBeforeLast = entry.afterLastHyphen;
            entry.afterLastHyphen = i + 1;
        }
    }
    entry.endsWithHyphen = !text.empty() && text.back() == U'-';
}

template <std::size_t N>
EntrySet<N> EntriesHolding(std::u32string_view text, const std::array<std::u32string, N>& table) {
    EntrySet<N> holding;
    for (std::size_t i = 0; i < N; ++i) {
        holding[i] = OccursIn(text, table[i]);
    }
    return holding;
}

template <std::size_t N>
EntrySet<N> EntriesEndingWith(std::u32string_view text,
                              const std::array<std::u32string, N>& table) {
    EntrySet<N> ending;
    for (std::size_t i = 0; i < N; ++i) {
        ending[i] = table[i].ends_with(text);
    }
    return ending;
}

// What the composer needs to know about the entries of `contents`.
void WorkOutFacts(TableContents& contents) {
    const WordLists& lists = contents.lists;
    for (std::size_t i = 0; i < CasterEntries; ++i) {
        Describe(contents.casterWords[i], lists.CasterWords[i], i);
    }
    for (std::size_t i = 0; i < OpeningEntries; ++i) {
        Describe(contents.openingWords[i], lists.OpeningWords[i], i);
    }
    for (std::size_t i = 0; i < MiddleEntries; ++i) {
        const std::u32string& text = lists.MiddleWords[i];
        MiddleWord& word = contents.middleWords[i];
        Describe(word, text, i);
        word.inside = EntriesHolding(text, lists.MiddleWords);
        word.onlyTextTellsUsed = text.empty() || word.afterLastSpace != 0;
    }
    for (std::size_t i = 0; i < ClosingEntries; ++i) {
        const std::u32string& text = lists.ClosingWords[i];
        ClosingWord& word = contents.closingWords[i];
        Describe(word, text, i);
        word.insideCasterWords = EntriesHolding(text, lists.CasterWords);
        word.insideOpeningWords = EntriesHolding(text, lists.OpeningWords);
        word.insideMiddleWords = EntriesHolding(text, lists.MiddleWords);
        for (std::size_t space = text.find(U' '); space != std::u32string::npos;
             space = text.find(U' ', space + 1)) {
            const std::u32string_view before = std::u32string_view(text).substr(0, space);
            word.runsOnFromCasterWords |= EntriesEndingWith(before, lists.CasterWords);
            word.runsOnFromOpeningWords |= EntriesEndingWith(before, lists.OpeningWords);
            word.runsOnFromMiddleWords |= EntriesEndingWith(before, lists.MiddleWords);
        }
        word.onlyTextTells = text.empty() || text.front() == U' ' || word.afterLastHyphen != 0;
    }
}

// The steps of a fill, on the entries of new tables.
WordLists BuiltInWords(WordLanguage language) {
    WordLists entries;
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
    return entries;
}

} // namespace

WordTables::WordTables() : WordTables(WordLists{}) {}

WordTables::WordTables(WordLanguage language) : WordTables(BuiltInWords(language)) {}

WordTables::WordTables(WordLists entries) {
    auto made = std::make_shared<TableContents>(std::move(entries));
    WorkOutFacts(*made);
    contents = std::move(made);
}

const std::array<std::u32string, CasterEntries>& WordTables::CasterWords() const {
    return contents->lists.CasterWords;
}

const std::array<std::u32string, OpeningEntries>& WordTables::OpeningWords() const {
    return contents->lists.OpeningWords;
}

const std::array<std::u32string, MiddleEntries>& WordTables::MiddleWords() const {
    return contents->lists.MiddleWords;
}

const std::array<std::u32string, ClosingEntries>& WordTables::ClosingWords() const {
    return contents->lists.ClosingWords;
}

const WordLists& WordTables::Entries() const {
    return contents->lists;
}

void FillWordLists(WordTables& tables, WordLanguage language) {
    tables = WordTables(language);
}

} // namespace vostrimel
