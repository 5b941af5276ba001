// A hostile X11 selection owner for the Xvfb test: owns PRIMARY and lists
// COUNT formats when asked for its targets, most of them no atoms at all,
// but answers a request for UTF-8 text with TEXT, of type UTF8_STRING or
// TYPE (INTEGER, say). Prints "owning" once it owns the selection, and runs
// until it is killed or loses it.
// Usage: selection_owner COUNT TEXT [TYPE]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: selection_owner COUNT TEXT [TYPE]\n");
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
