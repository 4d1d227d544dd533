#pragma once
// The few X protocol calls that both the program (window frames) and its end-to-end test (measuring
// windows) make on an xcb connection of their own.

#include <xcb/xcb.h>

#include <QMargins>
#include <QtGlobal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace valdorn::xcb {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
// A reply owns memory that xcb allocated with malloc.
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

[[nodiscard]] xcb_window_t rootOf(xcb_connection_t* c);
// XCB_ATOM_NONE when the server does not answer.
[[nodiscard]] xcb_atom_t internAtom(xcb_connection_t* c, const char* name);
// The 32-bit values of a property of the given type; empty when it is not set.
[[nodiscard]] std::vector<quint32> property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                              xcb_atom_t type);
// A window's frame extents (the _NET_FRAME_EXTENTS property, whose atom is `extents`: left, right,
// top, bottom) as margins; nullopt when not set.
[[nodiscard]] std::optional<QMargins> frameExtents(xcb_connection_t* c, xcb_window_t window,
                                                   xcb_atom_t extents);

}  // namespace valdorn::xcb
