// A hostile X11 selection owner for the Xvfb test: owns PRIMARY and lists
// COUNT formats when asked for its targets, most of them no atoms at all,
// but answers a request for UTF-8 text with TEXT, of type UTF8_STRING or
// TYPE (INTEGER, say). Prints "owning" once it owns the selection, and runs
// until it is killed or loses it.
// With --slow it sends the text in pieces (INCR), TEXT first, then one "x"
// a second for as long as it runs, each piece well within any wait for one.
// Usage: selection_owner [--slow] COUNT TEXT [TYPE]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

} // namespace

// Sends `text` to the requestor in pieces, each once it has taken the last.
[[noreturn]] void SendSlowly(xcb_connection_t* x, xcb_window_t requestor, xcb_atom_t property,
                             xcb_atom_t type, const std::string& text) {
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, requestor, XCB_CW_EVENT_MASK, &events);
    xcb_flush(x);
    bool first = true;
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->window == requestor &&
            change->atom == property && change->state == XCB_PROPERTY_DELETE) {
            const char* piece = first ? text.c_str() : "x";
            xcb_change_property(x, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                                static_cast<std::uint32_t>(std::strlen(piece)), piece);
            xcb_flush(x);
            first = false;
            sleep(1);
        }
        std::free(event);
    }
    std::exit(0);
}

int main(int argc, char** argv) {
    const bool slow = argc >= 2 && std::strcmp(argv[1], "--slow") == 0;
    if (slow) {
        --argc;
        ++argv;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: selection_owner [--slow] COUNT TEXT [TYPE]\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const std::string text = argv[2];
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t targets = Atom(x, "TARGETS");
    const xcb_atom_t utf8 = Atom(x, "UTF8_STRING");
    const xcb_atom_t textType = argc == 4 ? Atom(x, argv[3]) : utf8;
    const xcb_atom_t incremental = Atom(x, "INCR");
    // UTF-8 text among thousands of numbers, nearly all of them no atom.
    std::vector<xcb_atom_t> listed = {utf8};
    for (int i = 1; i < count; ++i) {
        listed.push_back(static_cast<xcb_atom_t>(100000 + i * 7919));
    }
    xcb_set_selection_owner(x, window, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
    xcb_flush(x);
    std::printf("owning\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            break;
        }
        if (type == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_selection_notify_event_t notify = {};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = request->property;
            if (request->target == targets) {
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(listed.size()),
                                    listed.data());
            } else if (request->target == utf8 && slow) {
                const std::uint32_t atLeast = 1;
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    incremental, 32, 1, &atLeast);
                xcb_send_event(x, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&notify));
                SendSlowly(x, request->requestor, request->property, textType, text);
            } else if (request->target == utf8) {
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    textType, 8, static_cast<std::uint32_t>(text.size()),
                                    text.data());
            } else {
                notify.property = XCB_ATOM_NONE;
            }
            xcb_send_event(x, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&notify));
            xcb_flush(x);
        }
        std::free(event);
    }
    xcb_disconnect(x);
    return 0;
}
