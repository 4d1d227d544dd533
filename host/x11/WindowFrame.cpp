/*
 * Finds out how wide the window manager's frame around a window is, before or after the window is
 * mapped, and recognises the X events that tell of it. The queries first look at what the running
 * window manager supports and then choose between its _NET_FRAME_EXTENTS property, Qt's own
 * geometry and no answer. An empty optional means the frame is not known yet, which differs from
 * zero margins, meaning no frame. Without an X11 connection the geometry functions fall back to Qt
 * and the yes-or-no ones return false.
 */
#include "host/x11/WindowFrame.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <QWidget>
#include <algorithm>

#include "host/x11/XcbCalls.h"

namespace valdorn::frame {
namespace {

// Null when there is no application object or Qt runs on another platform; callers test for it
// before making an X request.
xcb_connection_t* connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Atoms are interned once: every event of a window is looked at for frame reports.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // Unlocked, so meant for one thread. The key owns a copy of the name, so lookups do not depend
    // on the caller's pointer.
    static QHash<QByteArray, xcb_atom_t> interned;
    const QByteArray key(name);
    if (const auto found = interned.constFind(key); found != interned.cend()) return *found;
    const xcb_atom_t value = xcb::internAtom(c, name);
    interned.insert(key, value);
    return value;
}

// What the running window manager offers, read afresh each time it matters: a window manager can be
// replaced while the program runs.
struct WindowManager {
    // The flags stay false when no window manager is found; one that does not follow the EWMH sets
    // only this one.
    bool running = false;
    bool reportsFrames = false;    // sets _NET_FRAME_EXTENTS
    bool answersRequests = false;  // answers _NET_REQUEST_FRAME_EXTENTS before mapping
    bool maximises = false;        // takes _NET_WM_STATE_MAXIMIZED_VERT and _HORZ
};

WindowManager windowManager(xcb_connection_t* c) {
    const xcb_window_t root = xcb::rootOf(c);
    // A window manager that follows the EWMH names a check window that names itself; a stale
    // property left by one that has gone names a window that no longer says so.
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto named = xcb::property32(c, root, check, XCB_ATOM_WINDOW);
    WindowManager wm;
    // A live check window holds its own id: if the root names window 0x400001, that window's
    // property must also read 0x400001.
    if (named.empty() || xcb::property32(c, named.front(), check, XCB_ATOM_WINDOW) != named) {
        // Some window managers do not follow the EWMH; whoever holds the root's redirect is one.
        const auto cookie = xcb_get_window_attributes(c, root);
        const xcb::Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, cookie, nullptr));
        // X lets only one client at a time select substructure redirection on a window, and
        // all_event_masks combines the selections of every client, so this bit on the root shows
        // that a manager is there. A failed reply counts as none.
        wm.running = attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
        return wm;
    }
    wm.running = true;
    const auto supported = xcb::property32(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const auto has = [&](const char* name) {
        return std::ranges::find(supported, atom(c, name)) != supported.end();
    };
    wm.reportsFrames = has("_NET_FRAME_EXTENTS");
    // The answer to a request arrives in _NET_FRAME_EXTENTS, so the request is of use only if that
    // property is supported too.
    wm.answersRequests = wm.reportsFrames && has("_NET_REQUEST_FRAME_EXTENTS");
    wm.maximises = has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
    return wm;
}

std::optional<QMargins> extentsProperty(xcb_connection_t* c, xcb_window_t window) {
    return xcb::frameExtents(c, window, atom(c, "_NET_FRAME_EXTENTS"));
}

// QRect's right and bottom are inclusive, but the off-by-one cancels in the subtraction: an outer
// 100 to 309 around a client 105 to 304 gives 5 on both sides.
QMargins qtFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

}  // namespace

// Asks for the frame before the window is mapped and blocks for up to about `timeoutMs`. It
// returns nothing when the manager cannot answer such requests or does not answer in time. winId()
// creates the native window if there is none yet.
std::optional<QMargins> expected(QWidget& window, int timeoutMs) {
    xcb_connection_t* c = connection();
    if (!c) return qtFrame(window);
    const WindowManager wm = windowManager(c);
    if (!wm.running) return QMargins();
    if (!wm.answersRequests) return std::nullopt;

    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // An earlier answer may no longer hold (the window's hints have changed since); only a fresh one
    // counts.
    xcb_delete_property(c, id, extents);
    // The deletion above goes out first on the same connection, and X handles a connection's
    // requests in order, so it cannot wipe out the answer to this request.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root with the substructure masks, which is how a window manager receives client
    // messages; the event's window field says whose frame is wanted.
    xcb_send_event(c, 0, xcb::rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);

    const QDeadlineTimer deadline(timeoutMs);
    // The property is read at least once, even with a timeout of zero. The thread sleeps between
    // reads and handles no Qt events meanwhile.
    do {
        if (const auto frame = extentsProperty(c, id)) return frame;
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

std::optional<QMargins> reported(const QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c) return qtFrame(window);
    const WindowManager wm = windowManager(c);
    if (!wm.running) return QMargins();
    // Qt's figures count only once the window is visible; before that, its frame geometry may not
    // include a frame yet.
    if (!wm.reportsFrames) return window.isVisible() ? std::optional(qtFrame(window)) : std::nullopt;
    return extentsProperty(c, static_cast<xcb_window_t>(window.winId()));
}

bool isFrameReport(const QWidget& window, const QByteArray& eventType, const void* nativeEvent) {
    xcb_connection_t* c = connection();
    if (!c || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(nativeEvent);
    // The top bit marks events sent by another client through SendEvent. Masking it lets both
    // kinds match: 0x9c and 0x1c both give 28, PropertyNotify.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // Only a new value counts, because the deletion made in expected() also raises a
    // PropertyNotify for this atom.
    return notify->window == static_cast<xcb_window_t>(window.winId()) &&
           notify->state == XCB_PROPERTY_NEW_VALUE && notify->atom == atom(c, "_NET_FRAME_EXTENTS");
}

bool isMapped(const QWidget& window, const QByteArray& eventType, const void* nativeEvent) {
    if (!connection() || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(nativeEvent);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) return false;
    // The event's `window` field is the window that was mapped; its `event` field is the one the
    // notice was selected on, which may be a parent.
    return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window ==
           static_cast<xcb_window_t>(window.winId());
}

bool windowManagerPlacesWindows() {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const WindowManager wm = windowManager(c);
    // A manager that does not follow the EWMH gives false here, since `maximises` is then never
    // set.
    return wm.running && wm.maximises && !wm.reportsFrames;
}

QRect clientGeometry(const QWidget& window) {
    xcb_connection_t* c = connection();
    // The created test comes before winId(), which would otherwise create a native window just to
    // answer a question about its position.
    if (!c || !window.testAttribute(Qt::WA_WState_Created)) return window.geometry();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Translating the window's own (0, 0) to root coordinates gives the client area's corner as
    // the server has it now, whatever frame windows lie between. The size still comes from Qt.
    const auto cookie = xcb_translate_coordinates(c, id, xcb::rootOf(c), 0, 0);
    const xcb::Reply<xcb_translate_coordinates_reply_t> reply(
        xcb_translate_coordinates_reply(c, cookie, nullptr));
    if (!reply) return window.geometry();
    return {QPoint(reply->dst_x, reply->dst_y), window.size()};
}

}  // namespace valdorn::frame
