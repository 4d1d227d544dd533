// For bench/real-program.sh: waits until a top-level window with exactly the given caption is
// viewable and painted (the pixel at its centre is no longer black, the colour of Xvfb's empty screen
// with -br), then prints the wall clock in milliseconds since the epoch. Exit code 1 on time-out.
// Usage: valdorn5-xprobe CAPTION TIMEOUT_MS
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// True when `window` is viewable and the pixel at its centre is not black.
bool painted(xcb_connection_t* c, xcb_window_t window) {
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                             &free);
    if (!geometry) return false;
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(geometry->width / 2),
                          static_cast<int16_t>(geometry->height / 2), 1, 1, ~0u),
            nullptr),
        &free);
    if (!image || xcb_get_image_data_length(image.get()) < 3) return false;
    const uint8_t* pixel = xcb_get_image_data(image.get());
    return (pixel[0] | pixel[1] | pixel[2]) != 0;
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
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME"), utf8 = atom(c, "UTF8_STRING");
    while (std::chrono::steady_clock::now() < deadline) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &free);
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                if (caption(c, children[i], netName, utf8) == wanted && painted(c, children[i])) {
                    std::printf("%lld\n", epochMs());
                    xcb_disconnect(c);
                    return 0;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    xcb_disconnect(c);
    return 1;
}
