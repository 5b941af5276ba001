#include "rules/captions.hpp"

namespace vostrimel {
namespace {

constexpr Captions EnglishCaptions = {U"Generate", U"allow double words", U"maximum lenght (3-9)",
                                      U"Attack", U"Language"};
constexpr Captions GermanCaptions = {U"Generieren", U"doppelte Wörter erlauben",
                                     U"maximale Länge (3-9)", U"Attacke", U"Sprache"};

} // namespace

const Captions& CaptionsFor(WordLanguage language) {
    return language == WordLanguage::English ? EnglishCaptions : GermanCaptions;
}

} // namespace vostrimel
