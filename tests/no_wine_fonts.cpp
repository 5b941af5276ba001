// Stands in for window/wine_fonts.cpp: a machine without Wine's fonts.
#include "window/wine_fonts.hpp"

namespace vostrimel {

const char* const TahomaFontFile = "";

} // namespace vostrimel
