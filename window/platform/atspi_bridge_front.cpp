#include "window/platform/atspi_bridge_front.hpp"

#include <QAccessible>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <vector>

namespace vostrimel {
namespace {

// Where Qt's AT-SPI bridge answers for every object of the program.
const QString AccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");

std::vector<MakeAtSpiBridgeFront>& Fronts() {
    static std::vector<MakeAtSpiBridgeFront> fronts;
    return fronts;
}

// Qt's bridge registers itself once a screen reader switches accessibility
// on, just after telling the activation observers; the fronts go in front of
// it once it is there, unless they stand there already.
void StandInFront() {
    QSpiAccessibleBridge* spi = QSpiAccessibleBridge::instance();
    if (spi == nullptr) {
        return;
    }
    QDBusConnection connection = spi->dBusConnection();
    auto* registered =
        qobject_cast<QDBusVirtualObject*>(connection.objectRegisteredAt(AccessiblePath));
    if (registered == nullptr || dynamic_cast<AtSpiBridgeFront*>(registered) != nullptr) {
        return;
    }
    QDBusVirtualObject* front = registered;
    for (const MakeAtSpiBridgeFront make : Fronts()) {
        front = make(front);
    }
    connection.unregisterObject(AccessiblePath);
    connection.registerVirtualObject(AccessiblePath, front, QDBusConnection::SubPath);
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

void StandInFrontOfAtSpiBridge(MakeAtSpiBridgeFront make) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) {
        return;
    }
    static Activation activation;
    if (Fronts().empty()) {
        QAccessible::installActivationObserver(&activation);
    }
    Fronts().push_back(make);
    if (QAccessible::isActive()) {
        activation.accessibilityActiveChanged(true);
    }
}

} // namespace vostrimel
