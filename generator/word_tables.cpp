/*
 * Turns four word lists (casters, openings, middle words, closings) into tables with facts worked
 * out in advance, so that composing can look up which entries contain or run into one another. The
 * built-in English and German words are compile-time views, copied into owned strings for a new
 * table. Every constructor ends in the one that takes WordLists: it checks the sizes, moves the
 * lists into one shared TableContents, fills in the facts and only then stores the result. The
 * accessors hand out references into that stored object, and a refill replaces it as a whole.
 */
#include "generator/word_facts.hpp"

#include <vostrimel/utf8.hpp>
#include <vostrimel/word_tables.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vostrimel {
namespace {

// Casters 0-8 are single names; 9-17 are the same names under one title.
// Names 7 and 8, and the titled forms built on them, differ by language.
constexpr std::array<std::size_t, 4> LanguageCasterSlots = {7, 8, 16, 17};

// Parallel to SharedCasterSlots: the name at a position here goes to the slot at the same position
// there. "Sensei Kaito" is at position 7 and goes to slot 9, nine above "Kaito" in slot 0.
constexpr std::array<std::u32string_view, 14> SharedCasters = {
    U"Kaito",       U"Mirai",       U"Tetsu",        U"Yuki",         U"Hiro",
    U"Nami",        U"Goro",        U"Sensei Kaito", U"Sensei Mirai", U"Sensei Tetsu",
    U"Sensei Yuki", U"Sensei Hiro", U"Sensei Nami",  U"Sensei Goro",
};
// With LanguageCasterSlots these cover 0 to 17, each once. A slot missing from both would stay an
// empty string.
constexpr std::array<std::size_t, 14> SharedCasterSlots = {0, 1,  2,  3,  4,  5,  6,
                                                           9, 10, 11, 12, 13, 14, 15};

// The array sizes are only an upper check: one word too many does not compile, but one too few
// leaves an empty entry at the end without any error.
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

// The hyphens are part of the entries, and Describe reads them from there. Openings 0-25 and all
// middle words end in one; openings from "Volle Kanne" on do not, though "Hokus-Pokus" has one
// inside.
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
std::vector<std::u32string> Entries(const std::array<std::u32string_view, N>& words) {
    // Chooses the vector's iterator-range constructor, which builds each string explicitly from
    // its view; a view does not convert to a string by itself.
    return {words.begin(), words.end()};
}

// Ten entries of this length at most, with their spaces, still count in 32
// bits, as an attack does.
constexpr std::size_t LongestEntry = 65535;

// Fills in the facts that all four kinds of entry share. Positions are counted one past the
// character found, so 0 can mean that there is none. The loop writes only what it finds and
// therefore needs a freshly made entry.
void Describe(TableEntry& entry, std::u32string_view text, std::size_t index) {
    if (text.size() > LongestEntry) {
        throw std::length_error("WordTables: an entry of more than 65535 characters");
    }
    entry.text = text;
    entry.utf8 = EntryBytes(ToUtf8(text));
    // Loses nothing, because RefuseSize has run before and with at most 255 entries the highest
    // index is 254.
    entry.index = static_cast<std::uint8_t>(index);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U' ') {
            entry.afterLastSpace = i + 1;
        } else if (text[i] == U'-') {
            // The old position has to move over before the next line overwrites it. In "Kung-Fu-"
            // the first hyphen gives 5; at the second, 5 moves here and afterLastHyphen becomes 8.
            entry.afterHyphenBeforeLast = entry.afterLastHyphen;
            entry.afterLastHyphen = i + 1;
        }
    }
    // The test for empty text comes first because back() on an empty view is undefined.
    entry.endsWithHyphen = !text.empty() && text.back() == U'-';
}

// Bit i answers whether `text` occurs in entry i. EntriesInside asks the reverse, with the
// arguments of OccursIn swapped, so mixing up the two compiles but gives the wrong facts.
EntrySet EntriesHolding(std::u32string_view text, const std::vector<std::u32string>& table) {
    EntrySet holding;
    for (std::size_t i = 0; i < table.size(); ++i) {
        holding[i] = OccursIn(text, table[i]);
    }
    return holding;
}

EntrySet EntriesInside(std::u32string_view text, const std::vector<std::u32string>& table) {
    EntrySet inside;
    for (std::size_t i = 0; i < table.size(); ++i) {
        inside[i] = OccursIn(table[i], text);
    }
    return inside;
}

// An empty `text` matches every entry, which matters for a closing word that starts with a space.
EntrySet EntriesEndingWith(std::u32string_view text, const std::vector<std::u32string>& table) {
    EntrySet ending;
    for (std::size_t i = 0; i < table.size(); ++i) {
        ending[i] = table[i].ends_with(text);
    }
    return ending;
}

// Has to pass for all four tables before WorkOutFacts, which stores indexes in single bytes. Only
// the number of entries counts here: empty strings are accepted.
void RefuseSize(const std::vector<std::u32string>& table, const char* name) {
    if (table.empty() || table.size() > MaxTableEntries) {
        throw std::invalid_argument(std::string("WordTables: ") + name + " has " +
                                    std::to_string(table.size()) +
                                    " entries; a table takes 1 to 255");
    }
}

// What the composer needs to know about the entries of `contents`.
void WorkOutFacts(TableContents& contents) {
    const WordLists& lists = contents.lists;
    // Sizing the vectors first gives Describe new entries to fill, and the references taken in the
    // loops below stay valid because nothing grows afterwards.
    contents.casterWords.resize(lists.CasterWords.size());
    contents.openingWords.resize(lists.OpeningWords.size());
    contents.middleWords.resize(lists.MiddleWords.size());
    contents.closingWords.resize(lists.ClosingWords.size());
    for (std::size_t i = 0; i < lists.CasterWords.size(); ++i) {
        Describe(contents.casterWords[i], lists.CasterWords[i], i);
    }
    for (std::size_t i = 0; i < lists.OpeningWords.size(); ++i) {
        Describe(contents.openingWords[i], lists.OpeningWords[i], i);
    }
    for (std::size_t i = 0; i < lists.MiddleWords.size(); ++i) {
        const std::u32string& text = lists.MiddleWords[i];
        MiddleWord& word = contents.middleWords[i];
        Describe(word, text, i);
        word.holds = EntriesInside(text, lists.MiddleWords);
        // True for an empty word or one with a space in it. No built-in middle word is either, but
        // the empty entries of default-made tables are.
        word.onlyTextTellsUsed = text.empty() || word.afterLastSpace != 0;
    }
    for (std::size_t i = 0; i < lists.ClosingWords.size(); ++i) {
        const std::u32string& text = lists.ClosingWords[i];
        ClosingWord& word = contents.closingWords[i];
        Describe(word, text, i);
        word.insideCasterWords = EntriesHolding(text, lists.CasterWords);
        word.insideOpeningWords = EntriesHolding(text, lists.OpeningWords);
        word.insideMiddleWords = EntriesHolding(text, lists.MiddleWords);
        // Tries every space, since a closing word of several words can begin in the entry before
        // it at any of them. With a closing "Fu Kick", the part before the space is "Fu", and the
        // opening "Kung Fu" ends with it, so the bit of that opening is set. The sets collect the
        // matches of all spaces.
        for (std::size_t space = text.find(U' '); space != std::u32string::npos;
             space = text.find(U' ', space + 1)) {
            const std::u32string_view before = std::u32string_view(text).substr(0, space);
            word.runsOnFromCasterWords |= EntriesEndingWith(before, lists.CasterWords);
            word.runsOnFromOpeningWords |= EntriesEndingWith(before, lists.OpeningWords);
            word.runsOnFromMiddleWords |= EntriesEndingWith(before, lists.MiddleWords);
        }
        // Needs Describe to have run, as a nonzero afterLastHyphen stands for a hyphen anywhere in
        // the word. A space further inside does not count, because the loop above has dealt with
        // it. No built-in closing word sets this.
        word.onlyTextTells = text.empty() || text.front() == U' ' || word.afterLastHyphen != 0;
    }
}

// The steps of a fill, on the entries of new tables.
WordLists BuiltInWords(WordLanguage language) {
    // Casters start as empty strings because they are filled by slot from two sources; the other
    // three lists are replaced whole below.
    WordLists entries{std::vector<std::u32string>(CasterEntries), {}, {}, {}};
    for (std::size_t i = 0; i < SharedCasters.size(); ++i) {
        entries.CasterWords[SharedCasterSlots[i]].assign(SharedCasters[i]);
    }
    // Any value other than English takes the German words.
    const LanguageWords& words = language == WordLanguage::English ? English : German;
    for (std::size_t i = 0; i < LanguageCasterSlots.size(); ++i) {
        entries.CasterWords[LanguageCasterSlots[i]].assign(words.casters[i]);
    }
    entries.OpeningWords = Entries(words.opening);
    entries.MiddleWords = Entries(words.middle);
    entries.ClosingWords = Entries(words.closing);
    return entries;
}

} // namespace

// Makes tables of the built-in sizes in which every entry is an empty string. They pass the size
// check, which refuses only tables without entries or with too many.
WordTables::WordTables()
    : WordTables(WordLists{std::vector<std::u32string>(CasterEntries),
                           std::vector<std::u32string>(OpeningEntries),
                           std::vector<std::u32string>(MiddleEntries),
                           std::vector<std::u32string>(ClosingEntries)}) {}

WordTables::WordTables(WordLanguage language) : WordTables(BuiltInWords(language)) {}

// Throws std::invalid_argument for a table of a refused size and std::length_error for an entry
// that is too long; either way no object comes into being.
WordTables::WordTables(WordLists entries) {
    RefuseSize(entries.CasterWords, "the caster table");
    RefuseSize(entries.OpeningWords, "the opening table");
    RefuseSize(entries.MiddleWords, "the middle-word table");
    RefuseSize(entries.ClosingWords, "the closing table");
    // From here on `entries` is moved from, so the checks have to stand above and the facts are
    // worked out from the lists in their final place.
    auto made = std::make_shared<TableContents>(std::move(entries));
    WorkOutFacts(*made);
    contents = std::move(made);
}

// Returns a reference, not a copy: it is good only while the contents it points into are kept, and
// assigning to the tables can end that. The same holds for the accessors below.
const std::vector<std::u32string>& WordTables::CasterWords() const {
    return contents->lists.CasterWords;
}

const std::vector<std::u32string>& WordTables::OpeningWords() const {
    return contents->lists.OpeningWords;
}

const std::vector<std::u32string>& WordTables::MiddleWords() const {
    return contents->lists.MiddleWords;
}

const std::vector<std::u32string>& WordTables::ClosingWords() const {
    return contents->lists.ClosingWords;
}

const WordLists& WordTables::Entries() const {
    return contents->lists;
}

void FillWordLists(WordTables& tables, WordLanguage language) {
    // The new tables are complete before the assignment, so an exception while making them leaves
    // `tables` as it was.
    tables = WordTables(language);
}

} // namespace vostrimel
