#pragma once

#include <QFont>
#include <QString>

namespace vostrimel {

/// The families that stand for the window's Tahoma and Lucida Console: each
/// the designed family where installed, else a near one, else the system's
/// own of that kind.
struct WindowFonts {
    QString sansFamily;    ///< Tahoma, DejaVu Sans Condensed or the system's sans-serif
    QString consoleFamily; ///< Lucida Console, DejaVu Sans Mono or the system's monospaced

    /// The sans-serif family at `points`, of normal weight.
    QFont Sans(qreal points) const;
    /// The monospaced family at `points`, of normal weight.
    QFont Console(qreal points) const;
    /// The sans-serif family at the size of Windows' dialog font (8 pt), for
    /// what the toolkit draws itself: menus, tooltips.
    QFont Dialog() const;
};

/// Finds the window's families among the installed ones. Where none is
/// called Tahoma, `tahomaFile` (a font file; empty for none) is loaded first.
/// Needs the application object.
WindowFonts Fonts(const QString& tahomaFile);

} // namespace vostrimel
