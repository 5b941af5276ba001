#include "window/platform/atspi_extents.hpp"

#include "window/platform/atspi_bridge_front.hpp"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <algorithm>

namespace vostrimel {
namespace {

// Seen with Qt 6.4.2 (Debian 12), on for the Qt 6.4 series: Qt's AT-SPI
// bridge (QSpiAccessibleBridge) answers GetRangeExtents by asking for the rectangle of
// every offset from the start to the end asked, with a loop that never ends
// for an end of INT_MAX (i <= INT_MAX holds for every int): one such call
// kept the window busy for good. This object stands in front of Qt's at its
// path, cuts the range asked to the text (AT-SPI's -1 for the end stays)
// whatever else comes with it, and hands every message on.
class RangeExtentsBound : public AtSpiBridgeFront {
public:
    using AtSpiBridgeFront::AtSpiBridgeFront;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("GetRangeExtents")) {
            return behind->handleMessage(message, connection);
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
            return behind->handleMessage(bounded, connection);
        }
        return behind->handleMessage(message, connection);
    }
};

} // namespace

void BoundAtSpiRangeExtents() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return; // a newer Qt: the screen-reader test says whether it still loops
#endif
    StandInFrontOfAtSpiBridge([](QDBusVirtualObject* behind) -> AtSpiBridgeFront* {
        return new RangeExtentsBound(behind);
    });
}

} // namespace vostrimel
