#include "window/window_fonts.hpp"

#include <QFontDatabase>
#include <QStringList>
#include <initializer_list>

namespace vostrimel {
namespace {

// The first of `wanted` among the installed families, so that Qt never
// searches its fallbacks for a missing family (asking QFontDatabase::hasFamily
// would resolve aliases, which is slow); else the system's own family of that
// kind, its sans-serif or its monospaced one.
QString FirstInstalled(const QStringList& installed, std::initializer_list<QString> wanted,
                       QFontDatabase::SystemFont fallback) {
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return QFontDatabase::systemFont(fallback).family();
}

QFont Font(const QString& family, QFont::StyleHint hint, qreal points) {
    QFont font(family);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    // The window is laid out in pixels. Full hinting, as many Linux desktops
    // set it through fontconfig and as Windows' GDI renders Wine's Tahoma,
    // rounds each glyph's advance to whole pixels and widens the captions
    // (measured in Tahoma 8.25 pt: "Generieren" from 53 to 60 pixels, past
    // its 57-pixel label and the window's edge); hinting only vertically
    // keeps the designed advances, whatever the desktop's setting (on
    // Windows, Qt draws such a font with DirectWrite).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

QFont WindowFonts::Sans(qreal points) const {
    return Font(sansFamily, QFont::SansSerif, points);
}

QFont WindowFonts::Console(qreal points) const {
    QFont font = Font(consoleFamily, QFont::TypeWriter, points);
    font.setFixedPitch(true);
    return font;
}

QFont WindowFonts::Dialog() const {
    return Sans(8);
}

// Tahoma is seldom installed on Linux; the copy that Debian's Wine fonts ship
// keeps every caption within its control. Loaded only where fontconfig lacks it.
WindowFonts Fonts(const QString& tahomaFile) {
    QStringList installed = QFontDatabase::families();
    const QString tahoma = QStringLiteral("Tahoma");
    if (!installed.contains(tahoma, Qt::CaseInsensitive) && !tahomaFile.isEmpty() &&
        QFontDatabase::addApplicationFont(tahomaFile) != -1) {
        installed.append(tahoma);
    }
    return {FirstInstalled(installed, {tahoma, QStringLiteral("DejaVu Sans Condensed")},
                           QFontDatabase::GeneralFont),
            FirstInstalled(installed,
                           {QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono")},
                           QFontDatabase::FixedFont)};
}

} // namespace vostrimel
