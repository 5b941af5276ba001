#pragma once

#include <QClipboard>
#include <QString>
#include <optional>

namespace vostrimel {

/// The text that another program offers as the X11 clipboard or primary
/// selection (`mode`), asked for as UTF-8 text at once, never through the
/// owner's list of formats, and read no further than `limit` characters.
/// None where the display is not X11 or the program itself owns the
/// selection (Qt then has the text at hand): the caller asks Qt.
std::optional<QString> X11SelectionText(QClipboard::Mode mode, qsizetype limit);

} // namespace vostrimel
