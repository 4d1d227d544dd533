#include "host/x11/DisplayServer.h"

#include <QGuiApplication>

#include "host/x11/XcbCalls.h"

namespace valdorn::display {

void waitUntilCarriedOut() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    // The server answers requests in order: once this one is answered, those before it are done.
    const xcb::Reply<xcb_get_input_focus_reply_t> answered(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace valdorn::display
