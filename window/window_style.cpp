#include "window/window_style.hpp"

#include <QStyleFactory>

namespace vostrimel {

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing) {
        return 3;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QPalette WindowPalette(QPalette palette) {
    palette.setColor(QPalette::Window, Orange);
    palette.setColor(QPalette::Button, Orange);
    palette.setColor(QPalette::WindowText, Yellow);
    palette.setColor(QPalette::ButtonText, Yellow);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

QPalette BoxPalette(QPalette palette, const QColor& background) {
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Yellow);
    return palette;
}

} // namespace vostrimel
