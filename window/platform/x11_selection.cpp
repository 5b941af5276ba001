#include "window/platform/x11_selection.hpp"

#include <QDeadlineTimer>
#include <QGuiApplication>

#ifdef Q_OS_LINUX
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>
#endif

namespace vostrimel {

#ifdef Q_OS_LINUX
namespace {

// As long as Qt waits for a selection's owner: the whole paste, every piece
// of a long text included.
constexpr int AnswerMilliseconds = 5000;

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The name of the X display that Qt opened (from -display, else DISPLAY),
// or none for DISPLAY. Qt's Xlib display knows it; libX11 came with Qt's
// xcb plugin, so it is found, not loaded.
const char* QtDisplayName() {
    using DisplayString = char* (*)(Display*);
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const auto name = reinterpret_cast<DisplayString>(dlsym(RTLD_DEFAULT, "XDisplayString"));
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    return display != nullptr && name != nullptr ? name(display) : nullptr;
}

// The next event of `type` for the window, or none once the owner has let
// the deadline pass.
Owned<xcb_generic_event_t> NextEvent(xcb_connection_t* connection, std::uint8_t type,
                                     const QDeadlineTimer& deadline) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == type) {
                return {event, &std::free};
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection) != 0 || deadline.hasExpired()) {
            return {nullptr, &std::free};
        }
        pollfd readable = {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(deadline.remainingTime()));
    }
}

// Reads and deletes the property, at most `bytes` of it.
Owned<xcb_get_property_reply_t> TakeProperty(xcb_connection_t* connection, xcb_window_t window,
                                             xcb_atom_t property, qsizetype bytes) {
    const auto words = static_cast<std::uint32_t>((bytes + 3) / 4);
    return {xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, words),
                                   nullptr),
            &std::free};
}

} // namespace

// Seen with Qt 6.4.2's xcb plugin (QXcbClipboard) on Xvfb 21.1 (Debian 12),
// on for the Qt 6.4 series: Qt's own paste first asks the owner for its formats and then looks up
// the name of each one, a round trip each: an owner listing 4 900 formats,
// many of them no atoms at all, held the window 9 s (and filled the log
// with "atomName: bad atom"). Here only text is asked for, as UTF-8, and
// then as Latin-1 if the owner has no UTF-8; long text, which owners send in
// pieces (INCR), is read only as far as the box takes it.
std::optional<QString> X11SelectionText(QClipboard::Mode mode, qsizetype limit) {
    if (QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)) {
        return std::nullopt; // a newer Qt: the Xvfb test's slow owners tell
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        (mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard())) {
        return std::nullopt;
    }
    const Connection connection(xcb_connect(QtDisplayName(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    xcb_connection_t* x = connection.get();
    const xcb_atom_t selection =
        mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : Atom(x, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(x, "UTF8_STRING");
    const xcb_atom_t incremental = Atom(x, "INCR");
    const xcb_atom_t property = Atom(x, "VOSTRIMEL_PASTE");
    const Owned<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return QString();
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);

    // UTF-8 takes at most four bytes for a character (two UTF-16 units).
    const qsizetype wanted = limit * 3 + 4;
    const QDeadlineTimer deadline(AnswerMilliseconds);
    for (const xcb_atom_t target : {utf8, xcb_atom_t(XCB_ATOM_STRING)}) {
        xcb_convert_selection(x, window, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(x);
        const auto notified = NextEvent(x, XCB_SELECTION_NOTIFY, deadline);
        if (!notified) {
            return QString(); // no answer
        }
        if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property ==
            XCB_ATOM_NONE) {
            continue; // not in this form
        }
        QByteArray bytes;
        auto reply = TakeProperty(x, window, property, wanted);
        if (reply && reply->type != target && reply->type != incremental) {
            return QString(); // not text (an INTEGER, say): nothing to paste
        }
        if (reply && reply->type == incremental) {
            // Piece by piece, each announced by a new value of the property,
            // until an empty one, enough, or the end of the paste's time.
            for (;;) {
                Owned<xcb_generic_event_t> changed{nullptr, &std::free};
                while ((changed = NextEvent(x, XCB_PROPERTY_NOTIFY, deadline))) {
                    const auto* change =
                        reinterpret_cast<xcb_property_notify_event_t*>(changed.get());
                    if (change->atom == property && change->state == XCB_PROPERTY_NEW_VALUE) {
                        break;
                    }
                }
                reply = changed ? TakeProperty(x, window, property, wanted - bytes.size())
                                : Owned<xcb_get_property_reply_t>{nullptr, &std::free};
                const int length = reply ? xcb_get_property_value_length(reply.get()) : 0;
                if (length == 0) {
                    break;
                }
                if (reply->type != target) {
                    return QString();
                }
                bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
                if (bytes.size() >= wanted) {
                    break;
                }
            }
        } else if (reply) {
            bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
        }
        const QString text = target == utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
        return text.left(limit);
    }
    return QString();
}
#else
std::optional<QString> X11SelectionText(QClipboard::Mode, qsizetype) {
    return std::nullopt;
}
#endif

} // namespace vostrimel
