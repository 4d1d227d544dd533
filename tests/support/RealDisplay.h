#pragma once
// A real X server for the end-to-end tests: Xvfb on a free display, optionally a real window manager
// (openbox) on it, xdotool for keys and the pointer, and an X connection of the test's own that
// measures windows as the screen shows them: outer frames, what each top-level window looked like
// every time it was on screen, and the pixels of a screen area.

#include <QDeadlineTimer>
#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "host/x11/XcbCalls.h"

// Rectangles in failure messages as "x,y wxh".
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace valdorn::testing {

// The program's windows, by their captions, as patterns for XdoTool.
inline const QString kGateCaption = QStringLiteral("^Вальдорн 5 \\(допуск\\)$");
inline const QString kBriefingCaption = QStringLiteral("^Вальдорн 5   Интро$");
inline const QString kGameCaption = QStringLiteral("^Вальдорн 5$");
inline const QString kCompletionCaption = QStringLiteral("^Вальдорн-5 ");

// A session bus address that leads nowhere: the program runs with no session bus, whatever the machine.
inline constexpr char kNoSessionBus[] = "unix:path=/nonexistent/no-session-bus";

// The environment the real program runs in on `display`: the test's own, on the xcb platform, with no
// session bus. In the sanitizer build its leak reports carry whole stacks (the default fast unwinding
// stops inside libraries built without frame pointers), so the leak suppressions can name the library
// a leak is in.
QProcessEnvironment programEnvironment(const QString& display);

class Xvfb {
  public:
    // Starts a server on a free display; false when it would not start.
    bool start(const QString& executable, QSize screen);
    // Starts a server for the running test: skips the test where Xvfb is not installed, fails it where
    // xdotool is missing or the server does not start. The caller returns unless ok() is then true.
    void startForTest(QSize screen);
    bool ok() const { return !display_.isEmpty(); }
    ~Xvfb();
    const QString& display() const { return display_; }

  private:
    QProcess process_;
    QString display_;
};

// The X11 window managers the program is tried under. They differ where it matters to placing: openbox
// answers a frame request before mapping; kwin does not take such requests; fluxbox takes them and
// never answers; icewm and fluxbox show a task-bar entry for every window that does not ask to be
// skipped, transient or not.
enum class WindowManagerKind { Openbox, Kwin, Fluxbox, Icewm };

// A window manager with its stock configuration (not the user's: its home and configuration folders
// are empty ones of its own), in a process group of its own that is ended whole (kwin runs in a private
// D-Bus session).
class WindowManager {
  public:
    // The program that must be installed for `kind`.
    static QString executable(WindowManagerKind kind);
    bool start(WindowManagerKind kind, const QString& display);
    // Ends it with everything it started; start may be called again.
    void stop();
    ~WindowManager();

  private:
    QProcess process_;
    QTemporaryDir home_;
};

// weston on its X11 back end inside the test's Xvfb: one output of the given size in an X window at the
// screen's top-left, its desktop shell with the panel along the top, and native Wayland clients on a
// socket of its own. Its stock settings, not the user's; ended with everything it started.
class Weston {
  public:
    // False when it would not start or its socket did not appear within 20 s.
    bool start(const QString& display, QSize output);
    ~Weston();
    // The environment a Qt program needs to run on it natively (not through XWayland).
    QProcessEnvironment clientEnvironment() const;

  private:
    QProcess process_;
    QTemporaryDir runtime_;
};

// Runs xdotool against the test's display.
class XdoTool {
  public:
    explicit XdoTool(QString display) : display_(std::move(display)) {}

    QString run(const QStringList& arguments) const;

    // The visible windows whose caption matches `pattern` (an extended regular expression).
    QStringList visibleWindows(const QString& pattern) const;
    std::optional<quint32> waitForWindow(const QString& pattern, int timeoutMs = 20000) const;

    void typeInto(quint32 window, const QString& text) const;
    void key(const QString& name) const { run({QStringLiteral("key"), name}); }
    void movePointer(QPoint screen) const;
    // Moves the pointer and presses and releases the left button `clicks` times, all in one go.
    void moveAndClick(QPoint screen, int clicks = 1) const;

  private:
    QString display_;
};

// The test's own X connection. It watches the root's children (the window manager's frames, or the
// program's windows where there is no window manager) from the start, so it knows every geometry a
// top-level window has had while it was mapped.
class XConnection {
  public:
    explicit XConnection(const QString& display);
    ~XConnection();
    bool ok() const { return xcb_connection_has_error(connection_) == 0; }

    // Reads the events that have come in; call it often while waiting.
    void pump();
    // Waits `ms` milliseconds, reading events meanwhile.
    void wait(int ms);

    bool windowManagerRunning();
    QRect screen() const;
    // The work area the window manager announces, or the screen where there is none.
    QRect workArea();
    // Maps a panel along the screen's top edge, `height` px high, that reserves its strip as a desktop
    // panel does (a dock window with a strut), and waits until the window manager has taken the strip
    // out of the work area and the panel stands on it; false if that has not happened within 20 s.
    bool addTopPanel(int height);

    // Where the window's client area is on the screen.
    QRect clientRect(quint32 window);
    // The frame the window manager reports in _NET_FRAME_EXTENTS; nullopt when it reports none.
    std::optional<QMargins> frameExtents(quint32 window);
    // The root's child that holds `window`: the window manager's frame, or the window itself.
    quint32 topLevelOf(quint32 window);
    // That top-level window's rectangle, border included: the window's outer frame as drawn.
    QRect outerRect(quint32 window);
    // Every rectangle that the top-level window holding `window` has had while mapped, in order:
    // the one it was mapped with, then each move or resize while it stayed mapped.
    std::vector<QRect> shownRects(quint32 window);

    // The sizes of the icons in the window's _NET_WM_ICON, in their order there; empty while it has none.
    std::vector<QSize> iconSizes(quint32 window);
    // Whether the window's _NET_WM_STATE holds `state` (such as "_NET_WM_STATE_SKIP_TASKBAR").
    bool hasState(quint32 window, const char* state);
    // How many times a program has asked the window manager, through the root window, which frame it
    // would draw (_NET_REQUEST_FRAME_EXTENTS), since this connection was made.
    int frameRequests();

    void askToClose(quint32 window);
    // The window that `window` is transient for; 0 if none.
    quint32 transientFor(quint32 window);

    // The screen's pixels in `area`.
    QImage grab(const QRect& area);

  private:
    struct History {
        QRect rect;
        bool mapped = false;
        std::vector<QRect> shown;
    };

    xcb_atom_t atom(const char* name);
    std::vector<quint32> property(quint32 window, xcb_atom_t name, xcb_atom_t type);

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    std::map<xcb_window_t, History> histories_;
    xcb_atom_t frameRequest_ = XCB_ATOM_NONE;
    int frameRequests_ = 0;
};

}  // namespace valdorn::testing
