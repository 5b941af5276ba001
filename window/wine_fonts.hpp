#pragma once

namespace vostrimel {

/// A Tahoma font file that the window loads where fontconfig has no Tahoma;
/// empty for none. It is defined alone in wine_fonts.cpp, so that a test
/// program can link a definition of its own in its place.
extern const char* const TahomaFontFile;

} // namespace vostrimel
