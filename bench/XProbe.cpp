// For bench/real-program.sh: waits until a top-level window with exactly the given caption is
// viewable and its program has drawn into it, then prints the wall clock in milliseconds since the
// epoch. Exit code 1 on time-out. Start it before the window shows: only drawing from then on counts.
// Top-level windows only, as on an X server without a window manager.
//
// Drawing is seen through the X server's damage reports, not by looking at pixels: a window mapped
// without a background of its own shows whatever was on screen there (a window that just closed), so
// a pixel can look painted before the program has drawn anything.
// Usage: valdorn5-xprobe CAPTION TIMEOUT_MS
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&free)>;

long long epochMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string caption(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netName, xcb_atom_t utf8) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, netName, utf8, 0, 256), nullptr), &free);
    if (!reply || xcb_get_property_value_length(reply.get()) == 0) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

bool viewable(xcb_connection_t* c, xcb_window_t window) {
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Damage is reported for a window from when it is watched: a window watched while unmapped reports
// its program's first drawing. A window already on screen reports itself whole at once, which is
// taken back, so that only drawing from now on counts.
void watch(xcb_connection_t* c, xcb_window_t window) {
    const xcb_damage_damage_t damage = xcb_generate_id(c);
    xcb_damage_create(c, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_damage_subtract(c, damage, XCB_NONE, XCB_NONE);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CAPTION TIMEOUT_MS\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[2]));
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    // Every top-level window made from now on is watched from its making, before it can be mapped.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &events);
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &free);
    if (tree)
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            watch(c, xcb_query_tree_children(tree.get())[i]);
    // Damage reported before the watching began is not drawing to wait for.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) free(event);
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME"), utf8 = atom(c, "UTF8_STRING");
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == root) watch(c, created->window);
                xcb_flush(c);
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (caption(c, drawn->drawable, netName, utf8) == wanted && viewable(c, drawn->drawable)) {
                    std::printf("%lld\n", epochMs());
                    free(event);
                    xcb_disconnect(c);
                    return 0;
                }
                // Reported again at the next drawing.
                xcb_damage_subtract(c, drawn->damage, XCB_NONE, XCB_NONE);
                xcb_flush(c);
            }
            free(event);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    xcb_disconnect(c);
    return 1;
}
