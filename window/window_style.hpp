#pragma once

#include <QProxyStyle>

namespace vostrimel {

/// The Fusion style with the narrower gap between a check or radio indicator
/// and its caption that the window's tight captions need. The application
/// sets it once, in main.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace vostrimel
