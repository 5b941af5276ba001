#include "window/platform/atspi_extents.hpp"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <algorithm>

namespace vostrimel {
namespace {

// Where Qt's AT-SPI bridge answers for every object of the program.
const QString AccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");

// Seen with Qt 6.4.2 (Debian 12), on for the Qt 6.4 series: Qt's AT-SPI
// bridge (QSpiAccessibleBridge) answers GetRangeExtents by asking for the rectangle of
// every offset from the start to the end asked, with a loop that never ends
// for an end of INT_MAX (i <= INT_MAX holds for every int): one such call
// kept the window busy for good. This object stands in front of Qt's at its
// path, cuts the range asked to the text (AT-SPI's -1 for the end stays)
// whatever else comes with it, and hands every message on.
class RangeExtentsBound : public QDBusVirtualObject {
public:
    RangeExtentsBound(QDBusVirtualObject* bridge, QObject* parent)
        : QDBusVirtualObject(parent), bridge(bridge) {}

    QString introspect(const QString& path) const override { return bridge->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("GetRangeExtents")) {
            return bridge->handleMessage(message, connection);
        }
        QAccessibleInterface* accessible =
            QAccessible::accessibleInterface(message.path().section(QLatin1Char('/'), 5).toUInt());
        QAccessibleTextInterface* text =
            accessible != nullptr ? accessible->textInterface() : nullptr;
        QList<QVariant> arguments = message.arguments();
        if (text != nullptr && arguments.size() >= 2) {
            const int count = text->characterCount();
            const int end = arguments.at(1).toInt();
            arguments[0] = std::clamp(arguments.at(0).toInt(), 0, count);
            arguments[1] = end == -1 ? end : std::clamp(end, 0, count);
            QDBusMessage bounded = message;
            bounded.setArguments(arguments);
            return bridge->handleMessage(bounded, connection);
        }
        return bridge->handleMessage(message, connection);
    }

private:
    QDBusVirtualObject* bridge;
};

// Qt's bridge registers itself once a screen reader switches accessibility
// on, just after telling the activation observers; the object goes in front
// of it once it is there.
void StandInFront() {
    QSpiAccessibleBridge* spi = QSpiAccessibleBridge::instance();
    if (spi == nullptr) {
        return;
    }
    QDBusConnection connection = spi->dBusConnection();
    auto* bridge = qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(AccessiblePath));
    if (bridge == nullptr || dynamic_cast<RangeExtentsBound*>(bridge) != nullptr) {
        return;
    }
    connection.unregisterObject(AccessiblePath);
    connection.registerVirtualObject(AccessiblePath, new RangeExtentsBound(bridge, bridge),
                                     QDBusConnection::SubPath);
}

class Activation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) {
            QMetaObject::invokeMethod(qApp, &StandInFront, Qt::QueuedConnection);
        }
    }
};

} // namespace

void BoundAtSpiRangeExtents() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return; // a newer Qt: the screen-reader test says whether it still loops
#endif
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) {
        return;
    }
    static Activation activation;
    QAccessible::installActivationObserver(&activation);
    if (QAccessible::isActive()) {
        activation.accessibilityActiveChanged(true);
    }
}

} // namespace vostrimel
