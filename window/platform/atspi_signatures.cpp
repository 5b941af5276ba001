#include "window/platform/atspi_signatures.hpp"

#include "window/platform/atspi_bridge_front.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QHash>
#include <QtDBus/private/qdbusintrospection_p.h>
#include <utility>

namespace vostrimel {
namespace {

// What Qt's D-Bus module adds to what the bridge publishes for each object
// (libdbus answers Peer itself).
const QString StandardInterfaces = QStringLiteral(R"(
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg direction="in" type="s"/><arg direction="in" type="s"/></method>
    <method name="Set">
      <arg direction="in" type="s"/><arg direction="in" type="s"/><arg direction="in" type="v"/>
    </method>
    <method name="GetAll"><arg direction="in" type="s"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable"><method name="Introspect"/></interface>)");

const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The D-Bus signature of a value that came in a variant.
QString SignatureOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return value.value<QDBusArgument>().currentSignature();
    }
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
}

// The methods an object publishes with their input signatures ("ii" for
// GetText of org.a11y.atspi.Text), and its properties.
class Published {
public:
    explicit Published(const QString& introspection) {
        const QDBusIntrospection::Interfaces interfaces = QDBusIntrospection::parseInterfaces(
            QStringLiteral("<node>%1%2</node>").arg(introspection, StandardInterfaces));
        for (const auto& interface : interfaces) {
            for (const QDBusIntrospection::Method& method : interface->methods) {
                QString signature;
                for (const QDBusIntrospection::Argument& argument : method.inputArgs) {
                    signature += argument.type;
                }
                methods.insert(method.name, {interface->name, signature});
            }
            for (const QDBusIntrospection::Property& property : interface->properties) {
                properties.insert({interface->name, property.name}, property);
            }
        }
        // The one AT-SPI method that the bridge answers without publishing
        // it, which screen readers ask of every object.
        methods.insert(QStringLiteral("GetInterfaces"),
                       {QStringLiteral("org.a11y.atspi.Accessible"), QString()});
    }

    /// Whether `interface` has a method of that name; any interface, when
    /// the call names none (as D-Bus allows).
    bool Has(const QString& interface, const QString& member) const {
        return Matching(interface, member, nullptr);
    }

    bool Takes(const QString& interface, const QString& member, const QString& signature) const {
        return Matching(interface, member, &signature);
    }

    /// The property of that name in `interface`, or nothing.
    const QDBusIntrospection::Property* Property(const QString& interface,
                                                 const QString& name) const {
        const auto found = properties.constFind({interface, name});
        return found != properties.cend() ? &*found : nullptr;
    }

private:
    struct Method {
        QString interface;
        QString signature;
    };

    bool Matching(const QString& interface, const QString& member, const QString* signature) const {
        for (auto it = methods.constFind(member); it != methods.cend() && it.key() == member;
             ++it) {
            if ((interface.isEmpty() || it->interface == interface) &&
                (signature == nullptr || it->signature == *signature)) {
                return true;
            }
        }
        return false;
    }

    QMultiHash<QString, Method> methods; // by the method's name
    QHash<std::pair<QString, QString>, QDBusIntrospection::Property> properties;
};

// Seen with Qt 6.4.2 (Debian 12), on for the Qt 6.4 series: Qt's bridge reads the arguments of
// every call by position without looking at how many came or of which type: GetRangeExtents with
// two arguments, GetCharacterExtents or InsertText with none, and dozens more ended the window with
// a segmentation fault. It answers Get and Set of org.freedesktop.DBus.Properties by calling its
// own handler named Get or Set and the property's name, whatever that name is, with the arguments
// of Get: Get of "RangeExtents" ended the window too. This object stands in
// front of it at its path and answers with D-Bus's own errors each call
// that does not carry the signature its method is published with (in the
// bridge's own introspection data, or D-Bus's and AT-SPI's interfaces), and
// each Get or Set of a property the object does not publish, or of a value
// of another type. A method nobody publishes goes back to Qt's D-Bus
// module, which answers UnknownMethod.
class SignatureCheck : public AtSpiBridgeFront {
public:
    using AtSpiBridgeFront::AtSpiBridgeFront;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const Published& published = PublishedAt(message.path());
        if (!published.Has(message.interface(), message.member())) {
            return false;
        }
        if (!published.Takes(message.interface(), message.member(), message.signature())) {
            return Refuse(message, connection, QDBusError::InvalidArgs,
                          QStringLiteral("%1 does not take the arguments (%2)")
                              .arg(message.member(), message.signature()));
        }
        if (message.interface() == Properties) {
            return AnswerProperty(published, message, connection);
        }
        // The bridge reads the value from where Set of the property
        // CurrentValue has it, the third argument, which this has not.
        if (message.interface() == QLatin1String("org.a11y.atspi.Value") &&
            message.member() == QLatin1String("SetCurrentValue")) {
            return Refuse(message, connection, QDBusError::NotSupported,
                          QStringLiteral("Set the property CurrentValue instead"));
        }
        // The bridge's answer, an empty list, never leaves: the caller would
        // wait for D-Bus's time limit.
        if (message.interface() == QLatin1String("org.a11y.atspi.Text") &&
            message.member() == QLatin1String("GetBoundedRanges")) {
            return Refuse(message, connection, QDBusError::NotSupported,
                          QStringLiteral("GetBoundedRanges is not implemented"));
        }
        return behind->handleMessage(message, connection);
    }

private:
    bool AnswerProperty(const Published& published, const QDBusMessage& message,
                        const QDBusConnection& connection) {
        const QList<QVariant> arguments = message.arguments();
        // The bridge reads GetAll's one argument and a second one that
        // GetAll does not have, as for Get.
        if (message.member() == QLatin1String("GetAll")) {
            return Refuse(message, connection, QDBusError::NotSupported,
                          QStringLiteral("Ask for each property with Get"));
        }
        const QString interface = arguments.at(0).toString();
        const QString name = arguments.at(1).toString();
        const QDBusIntrospection::Property* property = published.Property(interface, name);
        if (property == nullptr) {
            return Refuse(message, connection, QDBusError::UnknownProperty,
                          QStringLiteral("No property %1 in %2 here").arg(name, interface));
        }
        if (message.member() == QLatin1String("Set")) {
            if (property->access == QDBusIntrospection::Property::Read) {
                return Refuse(message, connection, QDBusError::PropertyReadOnly,
                              QStringLiteral("%1 is read-only").arg(name));
            }
            const QString type = SignatureOf(arguments.at(2).value<QDBusVariant>().variant());
            if (type != property->type) {
                return Refuse(
                    message, connection, QDBusError::InvalidArgs,
                    QStringLiteral("%1 is of type %2, not %3").arg(name, property->type, type));
            }
            // The bridge takes the application's Id without answering.
            if (name == QLatin1String("Id")) {
                behind->handleMessage(message, connection);
                return connection.send(message.createReply());
            }
        }
        return behind->handleMessage(message, connection);
    }

    const Published& PublishedAt(const QString& path) {
        const QString introspection = behind->introspect(path);
        auto found = byIntrospection.constFind(introspection);
        if (found == byIntrospection.cend()) {
            found = byIntrospection.insert(introspection, Published(introspection));
        }
        return *found;
    }

    static bool Refuse(const QDBusMessage& message, const QDBusConnection& connection,
                       QDBusError::ErrorType error, const QString& text) {
        if (message.isReplyRequired()) {
            connection.send(message.createErrorReply(error, text));
        }
        return true;
    }

    // The objects of one kind publish the same text; few kinds exist.
    QHash<QString, Published> byIntrospection;
};

} // namespace

void RefuseMalformedAtSpiCalls() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return; // a newer Qt: the malformed-call test says whether it still crashes
#endif
    StandInFrontOfAtSpiBridge(
        [](QDBusVirtualObject* behind) -> AtSpiBridgeFront* { return new SignatureCheck(behind); });
}

} // namespace vostrimel
