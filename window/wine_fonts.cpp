#include "window/wine_fonts.hpp"

namespace vostrimel {

const char* const TahomaFontFile = VOSTRIMEL_TAHOMA_PATH;

} // namespace vostrimel
