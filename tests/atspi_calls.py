"""Malformed calls on the accessibility bus, as any program of the same user
can send them: for every object of the running program (the application,
the window, its labels and boxes) and every method it publishes, the call
with no arguments, too few, too many and of wrong types, and the rows of
EXTRA_ROWS. Each must be answered within a second, a malformed one with
InvalidArgs (a named row with its own error), and the program must answer
the next call. Exits non-zero with a message on the first row
that fails; with a pattern as argument it runs only the rows whose name
contains it."""
import sys
import xml.etree.ElementTree as ElementTree

from gi.repository import Gio, GLib

TIMEOUT_MS = 1000
INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs"
UNKNOWN_PROPERTY = "org.freedesktop.DBus.Error.UnknownProperty"
NOT_SUPPORTED = "org.freedesktop.DBus.Error.NotSupported"
ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"
PEER = "org.freedesktop.DBus.Peer"  # answered by libdbus, whatever comes with it

TEXT = "org.a11y.atspi.Text"
VALUE = "org.a11y.atspi.Value"
INT_MAX = 2**31 - 1

# Rows named here on top of those made from what each object publishes, for
# each object with the interface first named, and the error each must get:
# the calls that once ended the window or kept it busy for good, and Get and
# Set of properties that no object publishes or of another type (a tuple:
# the values of the answer).
EXTRA_ROWS = [
    (TEXT, TEXT, "GetRangeExtents", "iiuu", (0, INT_MAX, 0, 0), INVALID_ARGS),
    (TEXT, TEXT, "GetRangeExtents", "ii", (0, 5), INVALID_ARGS),
    (TEXT, TEXT, "GetRangeExtents", "i", (0,), INVALID_ARGS),
    (TEXT, TEXT, "GetRangeExtents", "", (), INVALID_ARGS),
    (TEXT, TEXT, "GetCharacterExtents", "", (), INVALID_ARGS),
    ("org.a11y.atspi.EditableText", "org.a11y.atspi.EditableText", "InsertText", "", (),
     INVALID_ARGS),
    (ACCESSIBLE, ACCESSIBLE, "GetInterfaces", "i", (0,), INVALID_ARGS),
    (TEXT, PROPERTIES, "Get", "ss", (TEXT, "RangeExtents"), UNKNOWN_PROPERTY),
    (TEXT, PROPERTIES, "Get", "ss", (TEXT, "BoundedRanges"), UNKNOWN_PROPERTY),
    ("org.a11y.atspi.EditableText", PROPERTIES, "Set", "ssv",
     ("org.a11y.atspi.EditableText", "TextContents", GLib.Variant("s", "x")), UNKNOWN_PROPERTY),
    (ACCESSIBLE, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Children"), UNKNOWN_PROPERTY),
    (ACCESSIBLE, PROPERTIES, "Set", "ssv", (ACCESSIBLE, "Name", GLib.Variant("s", "x")),
     "org.freedesktop.DBus.Error.PropertyReadOnly"),
    (ACCESSIBLE, PROPERTIES, "GetAll", "s", (ACCESSIBLE,), NOT_SUPPORTED),
    (VALUE, VALUE, "SetCurrentValue", "d", (0.0,), NOT_SUPPORTED),
    (VALUE, PROPERTIES, "Set", "ssv", (VALUE, "CurrentValue", GLib.Variant("s", "x")),
     INVALID_ARGS),
    ("org.a11y.atspi.Application", PROPERTIES, "Set", "ssv",
     ("org.a11y.atspi.Application", "Id", GLib.Variant("s", "x")), INVALID_ARGS),
    # Well-formed calls that the bridge took without answering.
    (TEXT, TEXT, "GetBoundedRanges", "iiiiuuu", (0, 0, 100, 100, 0, 0, 0), NOT_SUPPORTED),
    ("org.a11y.atspi.Application", PROPERTIES, "Set", "ssv",
     ("org.a11y.atspi.Application", "Id", GLib.Variant("i", 7)), ()),
]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def split_types(signature):
    """The complete types of a D-Bus signature: "i(so)a{sv}" gives
    ["i", "(so)", "a{sv}"]."""
    types = []
    at = 0
    while at < len(signature):
        end = at
        while signature[end] == "a":
            end += 1
        if signature[end] in "({":
            depth = 0
            while True:
                depth += {"(": 1, "{": 1, ")": -1, "}": -1}.get(signature[end], 0)
                end += 1
                if depth == 0:
                    break
        else:
            end += 1
        types.append(signature[at:end])
        at = end
    return types


def sample(type_code):
    """A value of that complete type."""
    if type_code.startswith("a{"):
        return {}
    if type_code.startswith("a"):
        return []
    if type_code.startswith("("):
        return tuple(sample(inner) for inner in split_types(type_code[1:-1]))
    return {"b": False, "d": 0.0, "s": "x", "o": "/", "g": "", "v": GLib.Variant("i", 0)}.get(
        type_code, 0)


def wrong(type_code):
    return "i" if type_code in ("s", "o", "g") else "s"


class Program:
    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                    10000, None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.name = self.find_name()

    def call(self, path, interface, member, signature, values):
        """The reply's values, or the D-Bus error's name; None for no answer
        within the time limit."""
        parameters = GLib.Variant(f"({signature})", values) if signature else None
        try:
            return self.bus.call_sync(self.name, path, interface, member, parameters, None,
                                      Gio.DBusCallFlags.NO_AUTO_START, TIMEOUT_MS, None).unpack()
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                return None
            return Gio.DBusError.get_remote_error(error) or error.message

    def find_name(self):
        registry = self.bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                                      ACCESSIBLE, "GetChildren", None, None,
                                      Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
        for name, path in registry:
            self.name = name
            if self.call(path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name")) == ("vostrimel",):
                return name
        fail(f"no program named vostrimel among {registry}")

    def objects(self):
        """The path and name of every object, the application first."""
        found = []
        waiting = ["/org/a11y/atspi/accessible/root"]
        while waiting:
            path = waiting.pop(0)
            name = self.call(path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))
            found.append((path, name[0] if isinstance(name, tuple) else name))
            children = self.call(path, ACCESSIBLE, "GetChildren", "", ())
            waiting += [child for _, child in children[0]]
        return found

    def published(self, path):
        """(interface, method, input signature) of every method the object
        publishes."""
        xml = self.call(path, "org.freedesktop.DBus.Introspectable", "Introspect", "", ())[0]
        methods = []
        for interface in ElementTree.fromstring(xml).iter("interface"):
            for method in interface.iter("method"):
                signature = "".join(arg.get("type") for arg in method.iter("arg")
                                    if arg.get("direction", "in") == "in")
                methods.append((interface.get("name"), method.get("name"), signature))
        return methods

    def alive(self, path):
        return isinstance(self.call(path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name")), tuple)


def rows(methods):
    """(row, interface, method, signature, values, expected error) for each
    method: no arguments, too few, too many, wrong types (a well-formed call
    expects no error in particular)."""
    for interface, method, signature in methods:
        types = split_types(signature)
        variants = [("no arguments", [])]
        if len(types) >= 2:
            variants.append(("too few", types[:-1]))
        variants.append(("too many", types + ["i"]))
        if types:
            variants.append(("wrong types", [wrong(code) for code in types]))
        for variant, sent in variants:
            expected = INVALID_ARGS if sent != types and interface != PEER else None
            yield (f"{interface}.{method}({signature}) with {variant} ({''.join(sent)})", interface,
                   method, "".join(sent), tuple(sample(code) for code in sent), expected)
    interfaces = {interface for interface, _, _ in methods}
    for needed, interface, method, signature, values, expected in EXTRA_ROWS:
        if needed in interfaces:
            shown = ", ".join(repr(value) for value in values)
            yield (f"{interface}.{method}({shown})", interface, method, signature, values, expected)


def main():
    pattern = sys.argv[1] if len(sys.argv) > 1 else ""
    program = Program()
    objects = program.objects()
    names = [name for _, name in objects]
    # Both boxes, the window, both labels (lblMax has the name of its box).
    for wanted, count in (("Attack", 1), ("maximum lenght (3-9)", 2), ("Vostrimel ", 1),
                          ("Generate", 1)):
        if sum(name.startswith(wanted) for name in names) < count:
            fail(f"fewer than {count} objects named {wanted!r} among {names}")
    count = 0
    for path, name in objects:
        for row, interface, method, signature, values, expected in rows(program.published(path)):
            row = f"{name!r} {row}"
            if pattern not in row:
                continue
            answer = program.call(path, interface, method, signature, values)
            if answer is None:
                fail(f"{row}: no answer within {TIMEOUT_MS} ms")
            if expected is not None and answer != expected:
                fail(f"{row}: answered {answer!r}, not {expected}")
            if not program.alive(path):
                fail(f"{row}: answered {answer!r}, then no answer to the next call")
            count += 1
    print(f"at-spi: {count} calls on {len(objects)} objects answered: {', '.join(map(repr, names))}")


main()
