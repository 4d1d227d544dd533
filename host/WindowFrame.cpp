#include "host/WindowFrame.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace valdorn::frame {
namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Atoms are interned once: every event of a window is looked at for frame reports.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    static QHash<QByteArray, xcb_atom_t> interned;
    const QByteArray key(name);
    if (const auto found = interned.constFind(key); found != interned.cend()) return *found;
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(key.size()), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    interned.insert(key, value);
    return value;
}

// The 32-bit values of a property, empty when it is not set.
std::vector<quint32> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    const auto cookie = xcb_get_property(c, 0, window, name, type, 0, 1024);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// What the running window manager offers, read once per question: the answers do not change while
// the program's windows are up, short of a window manager being replaced.
struct WindowManager {
    bool running = false;
    bool reportsFrames = false;    // sets _NET_FRAME_EXTENTS
    bool answersRequests = false;  // answers _NET_REQUEST_FRAME_EXTENTS before mapping
};

WindowManager windowManager(xcb_connection_t* c) {
    const xcb_window_t root = rootOf(c);
    // A window manager that follows the EWMH names a check window that names itself; a stale
    // property left by one that has gone names a window that no longer says so.
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto named = property(c, root, check, XCB_ATOM_WINDOW);
    WindowManager wm;
    if (named.empty() || property(c, named.front(), check, XCB_ATOM_WINDOW) != named) {
        // Some window managers do not follow the EWMH; whoever holds the root's redirect is one.
        const auto cookie = xcb_get_window_attributes(c, root);
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, cookie, nullptr));
        wm.running = attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
        return wm;
    }
    wm.running = true;
    const auto supported = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const auto has = [&](const char* name) {
        return std::ranges::find(supported, atom(c, name)) != supported.end();
    };
    wm.reportsFrames = has("_NET_FRAME_EXTENTS");
    wm.answersRequests = wm.reportsFrames && has("_NET_REQUEST_FRAME_EXTENTS");
    return wm;
}

std::optional<QMargins> extentsProperty(xcb_connection_t* c, xcb_window_t window) {
    const auto values = property(c, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (values.size() != 4) return std::nullopt;
    // left, right, top, bottom
    return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                    static_cast<int>(values[3]));
}

QMargins qtFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

}  // namespace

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
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);

    const QDeadlineTimer deadline(timeoutMs);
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
    if (!wm.reportsFrames) return window.isVisible() ? std::optional(qtFrame(window)) : std::nullopt;
    return extentsProperty(c, static_cast<xcb_window_t>(window.winId()));
}

bool isFrameReport(const QWidget& window, const QByteArray& eventType, const void* nativeEvent) {
    xcb_connection_t* c = connection();
    if (!c || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(nativeEvent);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    return notify->window == static_cast<xcb_window_t>(window.winId()) &&
           notify->state == XCB_PROPERTY_NEW_VALUE && notify->atom == atom(c, "_NET_FRAME_EXTENTS");
}

QRect clientGeometry(const QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created)) return window.geometry();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto cookie = xcb_translate_coordinates(c, id, rootOf(c), 0, 0);
    const Reply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(c, cookie, nullptr));
    if (!reply) return window.geometry();
    return {QPoint(reply->dst_x, reply->dst_y), window.size()};
}

}  // namespace valdorn::frame
