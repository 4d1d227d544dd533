/*
 * Runs display servers, window managers and a Wayland compositor as child processes for tests that
 * need a real screen, sends them input through xdotool, and observes the windows over an X
 * connection of its own. The X server comes first, because the display name it reports goes into
 * the environment of whatever is started on it. Destructors end the processes, so the objects must
 * outlive the programs that use them. The X connection records window events from the moment it is
 * made, so it has to exist before a window whose history matters, and its records are brought up
 * to date only when it is pumped.
 */
#include "support/RealDisplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>

namespace valdorn::testing {
namespace {

// Works on a copy, so the test's own environment keeps its DISPLAY.
QProcessEnvironment environmentFor(const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
}

// Asks first and kills after five seconds. The last wait collects the killed process, so that the
// QProcess is not destroyed while it still runs; on a process that has already ended it returns at
// once.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(5000);
}

// Ends a process started in a group of its own, with the whole group: a session bus, a shell, whatever
// it started goes with it.
void stopGroup(QProcess& process) {
    // This guards more than time: a process that is not running has the id 0, and a signal to
    // group -0 would hit the test's own group.
    if (process.state() == QProcess::NotRunning) return;
    // The group's id is the process's own id, because the child calls setpgid(0, 0) before it
    // becomes the program. The negative number below addresses the whole group.
    const auto group = static_cast<pid_t>(process.processId());
    ::kill(-group, SIGTERM);
    if (!process.waitForFinished(5000)) ::kill(-group, SIGKILL);
    process.waitForFinished(5000);
}

}  // namespace

QProcessEnvironment programEnvironment(const QString& display) {
    QProcessEnvironment environment = environmentFor(display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus at all: without an address, libdbus would start one for the test's X display
    // (where dbus-x11 is installed), forking the multithreaded program to do it, and the bus would
    // outlive the test. The screen-reader test brings a private bus of its own.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(kNoSessionBus));
    // An inherited address would lead the program to the accessibility bus of the desktop the
    // tests are run from.
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    // Only a run that already sets sanitizer options gets the extra one, joined by a colon so the
    // others stay in force. It selects the slower unwinder for allocations, which can follow
    // stacks through libraries built without frame pointers.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":fast_unwind_on_malloc=0"));
    return environment;
}

bool Xvfb::start(const QString& executable, QSize screen) {
    // With -displayfd the server picks a free display number itself and writes it to the given
    // descriptor, here its standard output, once it is ready. Servers of tests running side by
    // side therefore do not compete for a number.
    process_.start(executable,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QDeadlineTimer deadline(15000);
    QByteArray out;
    // The number may arrive in pieces, so only the newline marks it as complete: "99\n" becomes
    // ":99". The loop also ends when the server exits or 15 seconds are over, and both count as a
    // failure to start.
    while (!out.contains('\n') && !deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(200);
        out += process_.readAllStandardOutput();
    }
    if (!out.contains('\n')) return false;
    display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    return true;
}

// The skip and assertion macros return from this function only, so the caller has to check for a
// skip or a fatal failure before it goes on. They also require the function to return void. A
// missing Xvfb skips the test, while a missing xdotool fails it.
void Xvfb::startForTest(QSize screen) {
    const QString executable = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (executable.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        << "xdotool is not installed (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(start(executable, screen)) << "Xvfb did not start";
}

Xvfb::~Xvfb() {
    stop(process_);
}

QString WindowManager::executable(WindowManagerKind kind) {
    switch (kind) {
        case WindowManagerKind::Openbox:
            return QStringLiteral("openbox");
        case WindowManagerKind::Kwin:
            return QStringLiteral("kwin_x11");
        case WindowManagerKind::Fluxbox:
            return QStringLiteral("fluxbox");
        case WindowManagerKind::Icewm:
            return QStringLiteral("icewm");
    }
    return {};
}

// True means only that the process was launched. Whether it has taken over the screen is asked
// with XConnection::windowManagerRunning().
bool WindowManager::start(WindowManagerKind kind, const QString& display) {
    QProcessEnvironment environment = environmentFor(display);
    // Empty folders: each falls back to its stock settings, and writes nothing in the user's home.
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    QString program = QStandardPaths::findExecutable(executable(kind));
    QStringList arguments;
    switch (kind) {
        case WindowManagerKind::Openbox:
            arguments = {QStringLiteral("--sm-disable")};
            break;
        case WindowManagerKind::Kwin:
            // A Qt program itself: on X11, without compositing (Xvfb has no GL), with a session bus.
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
            // The window manager's path must go into the arguments before the next line replaces
            // it with the bus launcher. The launcher runs what follows "--" on a private bus and
            // ends the bus with it.
            arguments = {QStringLiteral("--"), program};
            program = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
            break;
        case WindowManagerKind::Fluxbox:
        case WindowManagerKind::Icewm:
            break;
    }
    if (program.isEmpty()) return false;
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child between fork and exec, and so must be set before start(). It makes the
    // child the leader of a new group, which stopGroup() needs to reach everything it starts.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    process_.start(program, arguments);
    return process_.waitForStarted(10000);
}

void WindowManager::stop() {
    stopGroup(process_);
}

WindowManager::~WindowManager() {
    // A test may have stopped the window manager already; the second call then finds nothing
    // running and returns.
    stop();
}

namespace {
// One fixed name is enough, since the socket is created inside the runtime folder of each Weston
// object.
const QString kWestonSocket = QStringLiteral("valdorn5-test");
}  // namespace

bool Weston::start(const QString& display, QSize output) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (program.isEmpty() || !runtime_.isValid()) return false;
    QProcessEnvironment environment = environmentFor(display);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment.insert(QStringLiteral("HOME"), runtime_.path());
    // Weston is to be a window on the given X display, so it must not see a Wayland session the
    // tests may be running in.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    // Reads no configuration of the user's, and an idle time of 0 keeps the screen from being
    // blanked during a long wait.
    process_.start(program, {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--no-config"),
                             QStringLiteral("--idle-time=0"), QStringLiteral("--socket=") + kWestonSocket,
                             QStringLiteral("--width=%1").arg(output.width()),
                             QStringLiteral("--height=%1").arg(output.height())});
    if (!process_.waitForStarted(10000)) return false;
    // A launched compositor does not yet accept clients; its socket appearing in the runtime
    // folder is the sign. The file is looked for once more after the loop, which may also have
    // ended on the deadline.
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(runtime_.filePath(kWestonSocket)) && !deadline.hasExpired()) QTest::qWait(50);
    return QFile::exists(runtime_.filePath(kWestonSocket));
}

Weston::~Weston() {
    stopGroup(process_);
}

QProcessEnvironment Weston::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY the client cannot fall back to X. Wayland clients look for the socket named
    // by WAYLAND_DISPLAY inside XDG_RUNTIME_DIR, so both have to match what start() used.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), kWestonSocket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return environment;
}

// Blocks for up to 15 seconds. A failure, a timeout and a command that prints nothing can all give
// an empty string, so callers cannot tell them apart.
QString XdoTool::run(const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(environmentFor(display_));
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(15000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList XdoTool::visibleWindows(const QString& pattern) const {
    const QString out =
        run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    // Splitting an empty string gives a list with one empty entry, which waitForWindow() would
    // take for a window.
    return out.isEmpty() ? QStringList() : out.split(u'\n');
}

std::optional<quint32> XdoTool::waitForWindow(const QString& pattern, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QStringList found = visibleWindows(pattern);
        // Several matches are no answer either: polling goes on until exactly one visible window
        // fits the pattern. The deadline is checked between searches, so a slow search can overrun
        // it.
        if (found.size() == 1) return found.front().toUInt();
        QTest::qWait(100);
    }
    return std::nullopt;
}

void XdoTool::typeInto(quint32 window, const QString& text) const {
    // --sync waits until the window has the focus; keys typed earlier could land in another
    // window. An empty text just moves the focus.
    run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    if (!text.isEmpty()) run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

void XdoTool::movePointer(QPoint screen) const {
    run({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y())});
}

void XdoTool::moveAndClick(QPoint screen, int clicks) const {
    QStringList arguments{QStringLiteral("mousemove"), QString::number(screen.x()),
                          QString::number(screen.y())};
    // Everything goes into one xdotool call, so two clicks become "mousemove x y click 1 click 1"
    // and follow each other without the delay of starting a second process. With 0 clicks the
    // pointer only moves.
    for (int i = 0; i < clicks; ++i) arguments << QStringLiteral("click") << QStringLiteral("1");
    run(arguments);
}

XConnection::XConnection(const QString& display) : connection_(xcb_connect(qPrintable(display), nullptr)) {
    // A failed connection leaves the rest unset. xcb_connect gives an object even then, which the
    // destructor still has to release.
    if (!ok()) return;
    root_ = xcb::rootOf(connection_);
    frameRequest_ = atom("_NET_REQUEST_FRAME_EXTENTS");
    // On the root, this mask reports the creation, moves, mapping and unmapping of top-level
    // windows. Unlike the redirect mask it may be held by several clients, so it does not get in a
    // window manager's way.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // Requests wait in a buffer until flushed; windows made before the server has read this one
    // would go unrecorded.
    xcb_flush(connection_);
}

XConnection::~XConnection() {
    xcb_disconnect(connection_);
}

void XConnection::pump() {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
        const xcb::Reply<xcb_generic_event_t> event(raw);
        // The top bit marks events sent by a client rather than made by the server. Without the
        // mask a client message, type 33, would arrive as 161 and match no case.
        switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(raw);
                // X gives the size without the border, so the border is added on both sides: 100
                // wide with a border of 1 is 102 outside.
                if (e->parent == root_)
                    histories_[e->window].rect =
                        QRect(e->x, e->y, e->width + 2 * e->border_width, e->height + 2 * e->border_width);
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(raw);
                if (e->event != root_) break;
                History& history = histories_[e->window];
                history.rect =
                    QRect(e->x, e->y, e->width + 2 * e->border_width, e->height + 2 * e->border_width);
                // While a window is unmapped only its current rectangle is updated; mapping then
                // adds that one as shown. The list thus holds places where the window was mapped,
                // not those it was given beforehand.
                if (history.mapped) history.shown.push_back(history.rect);
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
                if (e->event != root_) break;
                History& history = histories_[e->window];
                history.mapped = true;
                history.shown.push_back(history.rect);
                break;
            }
            case XCB_UNMAP_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(raw);
                if (e->event == root_) histories_[e->window].mapped = false;
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                // Sent to the root for the window manager; seen here because this connection watches
                // the root's substructure as a window manager does.
                const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(raw);
                if (e->type == frameRequest_) ++frameRequests_;
                break;
            }
            default:
                break;
        }
    }
}

int XConnection::frameRequests() {
    pump();
    return frameRequests_;
}

std::vector<QSize> XConnection::iconSizes(quint32 window) {
    // Each icon is its width and height, then as many pixels; a few icons hold thousands of them.
    constexpr uint32_t kWords = 1u << 20;
    const auto cookie =
        xcb_get_property(connection_, 0, window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, kWords);
    const xcb::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
    std::vector<QSize> sizes;
    if (!reply || reply->format != 32) return sizes;
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes and the property is made of 32-bit words. A missing property has
    // format 0 and has already returned an empty list.
    const size_t count = size_t(xcb_get_property_value_length(reply.get())) / 4;
    for (size_t at = 0; at + 2 <= count;) {
        const QSize size(int(values[at]), int(values[at + 1]));
        sizes.push_back(size);
        // Steps over the two size words and the pixels: after a 16 by 16 icon the next one starts
        // 258 words on.
        at += 2 + size_t(size.width()) * size_t(size.height());
    }
    return sizes;
}

bool XConnection::hasState(quint32 window, const char* state) {
    const auto states = property(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), atom(state)) != states.end();
}

void XConnection::wait(int ms) {
    const QDeadlineTimer deadline(ms);
    // The events are read at least once, even for a wait of 0, and once more at the end for those
    // that came during the last sleep. QTest::qWait keeps the test's own Qt events running
    // meanwhile.
    do {
        pump();
        QTest::qWait(qMin(20, ms));
    } while (!deadline.hasExpired());
    pump();
}

bool XConnection::windowManagerRunning() {
    return !property(root_, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
}

QRect XConnection::screen() const {
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    return {0, 0, s->width_in_pixels, s->height_in_pixels};
}

QRect XConnection::workArea() {
    const auto values = property(root_, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    // Without a window manager that publishes a work area, the whole screen counts. With several
    // desktops the first four values are those of the first.
    if (values.size() < 4) return screen();
    return QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

// The panel belongs to this connection, so the server removes it when the connection closes. Its
// type, struts and position are set before it is first mapped, because a window manager reads them
// when it takes on the window.
bool XConnection::addTopPanel(int height) {
    const xcb_window_t panel = xcb_generate_id(connection_);
    const int width = screen().width();
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, panel, root_, 0, 0, quint16(width), quint16(height),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, 1, &dock);
    // left, right, top, bottom; then the start and end of each strip along its edge.
    const quint32 strut[12] = {0, 0, quint32(height), 0, 0, 0, 0, 0, 0, quint32(width - 1), 0, 0};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    // The older property has just the four widths, which are the first four values of the same
    // array.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL,
                        32, 4, strut);
    // Placed by the program (a window manager would centre a window that names no position of its own).
    constexpr quint32 kProgramPosition = 4, kProgramSize = 8;
    const quint32 hints[18] = {kProgramPosition | kProgramSize, 0, 0, quint32(width), quint32(height)};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    // A window manager still starting up may drop the request to map it: asked again until it is done.
    // It must also stand along the top edge: one placed elsewhere would take the clicks meant for the
    // program's windows.
    const auto done = [&] {
        // Before a work area is published, workArea() is the whole screen with its top at 0, so a
        // panel with a height is not taken as done too early.
        return workArea().top() == height && outerRect(panel) == QRect(0, 0, width, height);
    };
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) {
        xcb_map_window(connection_, panel);
        xcb_flush(connection_);
        wait(500);
    }
    return done();
}

QRect XConnection::clientRect(quint32 window) {
    // Both requests go out before either answer is awaited, which saves a round trip. The window's
    // own origin is translated to root coordinates, because inside a frame its position is
    // relative to that frame. An empty rectangle means that the window is gone.
    const auto translated = xcb_translate_coordinates(connection_, window, root_, 0, 0);
    const auto geometry = xcb_get_geometry(connection_, window);
    const xcb::Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(connection_, translated, nullptr));
    const xcb::Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(connection_, geometry, nullptr));
    if (!at || !size) return {};
    return {at->dst_x, at->dst_y, size->width, size->height};
}

std::optional<QMargins> XConnection::frameExtents(quint32 window) {
    return xcb::frameExtents(connection_, window, atom("_NET_FRAME_EXTENTS"));
}

quint32 XConnection::topLevelOf(quint32 window) {
    xcb_window_t current = window;
    for (;;) {
        const xcb::Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, current), nullptr));
        // Climbs from the window through any frame around it until the parent is the root. If a
        // window vanishes on the way, the last one reached is returned.
        if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) return current;
        current = tree->parent;
    }
}

QRect XConnection::outerRect(quint32 window) {
    const xcb_window_t top = topLevelOf(window);
    const xcb::Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, top), nullptr));
    if (!geometry) return {};
    return {geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
            geometry->height + 2 * geometry->border_width};
}

std::vector<QRect> XConnection::shownRects(quint32 window) {
    pump();
    // Histories are kept by top-level window. Once a window manager has framed the window, this
    // finds the frame's history, not the places the window had before under its own id.
    const auto found = histories_.find(topLevelOf(window));
    return found == histories_.end() ? std::vector<QRect>() : found->second.shown;
}

void XConnection::askToClose(quint32 window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask the message goes to the client that created the window. It is a request
    // the program can answer, for instance with a question, rather than a forced end.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

quint32 XConnection::transientFor(quint32 window) {
    const auto values = property(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    return values.empty() ? 0 : values.front();
}

QImage XConnection::grab(const QRect& area) {
    // Reading from the root takes in frames and whatever lies over the windows. The area must be
    // within the screen: the server refuses any other, and the result is then a null image.
    const auto cookie =
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(area.x()), int16_t(area.y()),
                      uint16_t(area.width()), uint16_t(area.height()), ~0u);
    const xcb::Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection_, cookie, nullptr));
    // The server runs at depth 24, stored as 32 bits a pixel: the layout of QImage::Format_RGB32.
    if (!reply || xcb_get_image_data_length(reply.get()) != area.width() * area.height() * 4) return {};
    // The QImage built here only points into the reply's memory, which is freed on return, so the
    // pixels have to be copied.
    return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(), qsizetype(area.width()) * 4,
                  QImage::Format_RGB32)
        .copy();
}

xcb_atom_t XConnection::atom(const char* name) {
    return xcb::internAtom(connection_, name);
}

std::vector<quint32> XConnection::property(quint32 window, xcb_atom_t name, xcb_atom_t type) {
    return xcb::property32(connection_, window, name, type);
}

}  // namespace valdorn::testing
