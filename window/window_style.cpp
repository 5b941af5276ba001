#include "window/window_style.hpp"

#include <QStyleFactory>

namespace vostrimel {

QString BaseStyleName(const QStringList& arguments, const QString& styleOverride) {
    // As Qt reads its option: "-style NAME" or "-style=NAME", with one dash or two.
    QString named = styleOverride;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (argument.startsWith(QLatin1String("--"))) {
            argument.remove(0, 1);
        }
        if (argument == QLatin1String("-style") && i + 1 < arguments.size()) {
            named = arguments[++i];
        } else if (argument.startsWith(QLatin1String("-style="))) {
            named = argument.mid(7);
        }
    }
    if (!named.isEmpty()) {
        return named;
    }
#ifdef Q_OS_WIN
    return QStringLiteral("windowsvista");
#else
    return QStringLiteral("Fusion");
#endif
}

namespace {

QStyle* CreateStyle(const QString& name) {
    if (QStyle* style = QStyleFactory::create(name)) {
        return style;
    }
    qWarning("Style \"%s\" not found; the styles are %s.", qUtf8Printable(name),
             qUtf8Printable(QStyleFactory::keys().join(QLatin1String(", "))));
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

} // namespace

WindowStyle::WindowStyle(const QString& baseName) : QProxyStyle(CreateStyle(baseName)) {}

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

QPalette AttackBoxPalette(QPalette palette) {
    palette = BoxPalette(palette, Orange);
    // A text edit draws its selection in the inactive colours while unfocused.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Orange);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Yellow);
    return palette;
}

} // namespace vostrimel
