#pragma once

// The window's look beyond its layout: the style and the colours.

#include <QColor>
#include <QPalette>
#include <QProxyStyle>
#include <QStringList>

namespace vostrimel {

/// The name of the style that the window's style builds on: the one named by
/// Qt's own `-style NAME` option (or QT_STYLE_OVERRIDE, which the option
/// overrides), else Windows' own style on Windows and Fusion elsewhere.
/// `arguments` is the command line as the program got it, before Qt takes
/// its options out.
QString BaseStyleName(const QStringList& arguments, const QString& styleOverride);

/// The style named `baseName` (Fusion where no style has that name) with the
/// narrower gap between a check or radio indicator and its caption that the
/// window's tight captions need. The application sets it once, in main.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit WindowStyle(const QString& baseName);
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

inline const QColor Orange(255, 128, 0);
inline const QColor Yellow(255, 255, 0);
inline const QColor Purple(128, 0, 128);

/// `palette` with the window's colours, yellow on orange, for the window and
/// its labels and buttons. Check and radio indicators keep white faces with
/// dark marks on any system palette, a dark one too.
QPalette WindowPalette(QPalette palette);

/// `palette` with a text box's colours: yellow text on `background`.
QPalette BoxPalette(QPalette palette, const QColor& background);

/// `palette` with the attack box's colours: yellow on orange, and, as a
/// Windows edit box does, no selection shown while the box has not the focus.
QPalette AttackBoxPalette(QPalette palette);

} // namespace vostrimel
