#include "window/window_fonts.hpp"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <cstdlib>
#include <initializer_list>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#endif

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

// Qt ends the program with exit() when its display goes (the X server or
// the compositor), without destroying the application, whose end is what
// gives fontconfig's configuration back, the loaded font with it; the
// sanitizers then report 2 468 bytes in 60 blocks lost. Qt's own font calls
// are no longer safe by then (their thread storage is gone), so this asks
// fontconfig directly, as Qt's end would; it came with Qt, so it is found,
// not loaded. After a normal end there is no application and nothing left.
void ReleaseFontconfig() {
#ifdef Q_OS_LINUX
    using Current = void* (*)();
    using Destroy = void (*)(void*);
    const auto current = reinterpret_cast<Current>(dlsym(RTLD_DEFAULT, "FcConfigGetCurrent"));
    const auto destroy = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "FcConfigDestroy"));
    if (QGuiApplication::instance() != nullptr && current != nullptr && destroy != nullptr) {
        destroy(current());
    }
#endif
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
    static const int releasing = std::atexit(&ReleaseFontconfig);
    (void)releasing;
    return {FirstInstalled(installed, {tahoma, QStringLiteral("DejaVu Sans Condensed")},
                           QFontDatabase::GeneralFont),
            FirstInstalled(installed,
                           {QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono")},
                           QFontDatabase::FixedFont)};
}

} // namespace vostrimel
