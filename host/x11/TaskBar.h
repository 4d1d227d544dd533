#pragma once
// Which windows the task bar and the pager show. The task bar has one entry per run, the main
// window's; the windows opened on top of it are owned and stay off it. Many task bars leave out
// transient windows by themselves, others (icewm, fluxbox) show whatever does not ask to be skipped.

class QWidget;

namespace valdorn::taskbar {

// Asks the window manager to leave `window` out of the task bar and the pager. Must be called while the
// window is created but not yet mapped, each time it is about to be shown: a window manager reads the
// request when it maps the window and drops it when the window is withdrawn. Does nothing off X11.
void keepOff(QWidget& window);

}  // namespace valdorn::taskbar
