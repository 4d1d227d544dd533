/*
 * Sends each request and waits for its reply at once, so a call blocks for a round trip; only
 * rootOf reads setup data the connection already holds. frameExtents builds on property32, where a
 * failed request and an unset property both come out empty.
 */
#include "host/x11/XcbCalls.h"

#include <cstring>

namespace valdorn::xcb {

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<quint32> property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    // The length counts 32-bit units, so at most 4096 bytes come back.
    const auto cookie = xcb_get_property(c, 0, window, name, type, 0, 1024);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes make 4 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::optional<QMargins> frameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    const auto values = property32(c, window, extents, XCB_ATOM_CARDINAL);
    if (values.size() != 4) return std::nullopt;
    // QMargins takes left, top, right, bottom, hence the swapped middle values.
    return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                    static_cast<int>(values[3]));
}

}  // namespace valdorn::xcb
