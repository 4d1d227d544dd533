#include "host/x11/TaskBar.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include "host/x11/XcbCalls.h"

namespace valdorn::taskbar {

void keepOff(QWidget& window) {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = xcb::internAtom(c, "_NET_WM_STATE");
    // Qt adds its own states (modal, above ...) to the property as it maps the window; it keeps
    // those it finds there.
    std::vector<quint32> states = xcb::property32(c, id, state, XCB_ATOM_ATOM);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t wanted = xcb::internAtom(c, name);
        if (std::ranges::find(states, wanted) == states.end()) states.push_back(wanted);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

}  // namespace valdorn::taskbar
