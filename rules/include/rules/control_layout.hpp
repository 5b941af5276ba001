#pragma once

// Where the window's controls are, for the window and the web page alike:
// both place them from the one table in control_layout.def.

#include <string_view>

namespace vostrimel {

/// A place in the window, in twips, relative to the client area.
struct ControlPlace {
    std::string_view name;
    int left;
    int top;
    int width;
    int height;
};

/// Twips to a logical pixel (at 96 dots per inch).
inline constexpr int TwipsPerPixel = 15;

/// frmMain's client area first, then every control.
inline constexpr ControlPlace ControlLayout[] = {
#define VOSTRIMEL_PLACE(name, left, top, width, height) {#name, left, top, width, height},
#include "rules/control_layout.def"
#undef VOSTRIMEL_PLACE
};

/// The place of the control called `name` ("frmMain" for the client area),
/// found while compiling: a name outside the table does not compile.
consteval const ControlPlace& PlaceOf(std::string_view name) {
    for (const ControlPlace& place : ControlLayout) {
        if (place.name == name) {
            return place;
        }
    }
    throw "no such control";
}

} // namespace vostrimel
