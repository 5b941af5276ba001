#pragma once

#include <QDBusVirtualObject>

namespace vostrimel {

/// An object at the path of Qt's AT-SPI bridge that answers what it must
/// itself and hands every other message to the object behind it: the bridge,
/// or another front.
class AtSpiBridgeFront : public QDBusVirtualObject {
public:
    explicit AtSpiBridgeFront(QDBusVirtualObject* behind)
        : QDBusVirtualObject(behind), behind(behind) {}

    QString introspect(const QString& path) const override { return behind->introspect(path); }

protected:
    QDBusVirtualObject* const behind;
};

using MakeAtSpiBridgeFront = AtSpiBridgeFront* (*)(QDBusVirtualObject* behind);

/// Puts the front that `make` returns in front of Qt's AT-SPI bridge, each
/// time the bridge registers (when a screen reader switches accessibility
/// on). Fronts stand in the order they were asked for, the last outermost.
/// Call after the application is made; does nothing where AT-SPI is not the
/// platform's bridge.
void StandInFrontOfAtSpiBridge(MakeAtSpiBridgeFront make);

} // namespace vostrimel
