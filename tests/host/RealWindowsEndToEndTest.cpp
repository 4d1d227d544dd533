// The real program in a real X server (Xvfb): keys typed through the X test extension (xdotool),
// windows found by their captions, and the game window closed the way a window manager closes it.
// Without a window manager the work area is the whole screen and windows have no frame, so the game
// window's size by the rule is exact.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "data/FileSaveStore.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The size rule for a 1024-pixel work area: round(1024 x 680 / 550) = 1266 wide, 1024 high.
constexpr int kGameClientWidth = 1266;

const QString kGateName = QStringLiteral("^Вальдорн 5 \\(допуск\\)$");
const QString kBriefingName = QStringLiteral("^Вальдорн 5   Интро$");
const QString kGameName = QStringLiteral("^Вальдорн 5$");

class Xvfb {
  public:
    // Starts a server on a free display; false when it would not start.
    bool start(const QString& executable) {
        process_.start(executable,
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const QDeadlineTimer deadline(15000);
        QByteArray out;
        while (!out.contains('\n') && !deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(200);
            out += process_.readAllStandardOutput();
        }
        if (!out.contains('\n')) return false;
        display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
        return true;
    }
    ~Xvfb() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
    }
    const QString& display() const { return display_; }

  private:
    QProcess process_;
    QString display_;
};

// Runs xdotool against the test's display; returns its output.
class XdoTool {
  public:
    explicit XdoTool(QString display) : display_(std::move(display)) {}

    QString run(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("xdotool"), arguments);
        process.waitForFinished(15000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The visible windows whose caption matches `pattern` (an extended regular expression).
    QStringList visibleWindows(const QString& pattern) const {
        const QString out = run(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
        return out.isEmpty() ? QStringList() : out.split(u'\n');
    }

    std::optional<quint32> waitForWindow(const QString& pattern, int timeoutMs = 20000) const {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            const QStringList found = visibleWindows(pattern);
            if (found.size() == 1) return found.front().toUInt();
            QTest::qWait(100);
        }
        return std::nullopt;
    }

    QRect geometry(quint32 window) const {
        QRect rect;
        const QString out =
            run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
        for (const QString& line : out.split(u'\n')) {
            const QStringList pair = line.split(u'=');
            if (pair.size() != 2) continue;
            const int value = pair[1].toInt();
            if (pair[0] == u"X")
                rect.moveLeft(value);
            else if (pair[0] == u"Y")
                rect.moveTop(value);
            else if (pair[0] == u"WIDTH")
                rect.setWidth(value);
            else if (pair[0] == u"HEIGHT")
                rect.setHeight(value);
        }
        return rect;
    }

    void typeInto(quint32 window, const QString& text) const {
        run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
        if (!text.isEmpty())
            run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }

    void key(const QString& name) const { run({QStringLiteral("key"), name}); }

  private:
    QString display_;
};

// What a window manager does and xdotool cannot: ask a window to close, read who owns a window.
class XConnection {
  public:
    explicit XConnection(const QString& display) : connection_(xcb_connect(qPrintable(display), nullptr)) {}
    ~XConnection() { xcb_disconnect(connection_); }
    bool ok() const { return xcb_connection_has_error(connection_) == 0; }

    void askToClose(quint32 window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    // The window that `window` is transient for (stays in front of, shares the task-bar entry of); 0 if none.
    quint32 transientFor(quint32 window) {
        const auto cookie =
            xcb_get_property(connection_, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &free);
        if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
        return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    }

  private:
    xcb_atom_t atom(const char* name) {
        const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* connection_;
};

// A fresh Xvfb with xdotool and an X connection of the test's own; skipped where Xvfb is missing.
class RealDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfbPath.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            << "xdotool is not installed (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(server_.start(xvfbPath)) << "Xvfb did not start";
        xdo_.emplace(server_.display());
        x_.emplace(server_.display());
        ASSERT_TRUE(x_->ok());
    }

    Xvfb server_;
    std::optional<XdoTool> xdo_;
    std::optional<XConnection> x_;
};

// Kills the program at the end of a test that did not end it.
struct Reaper {
    QProcess& process;
    ~Reaper() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// Starts the real program on `display` with `environment` added to the test's own. In the sanitizer
// build its leak reports carry whole stacks (the default fast unwinding stops inside libraries built
// without frame pointers), so the suppressions can name the library a leak comes from.
void startProgram(QProcess& program, const QString& display, const QProcessEnvironment& added = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":fast_unwind_on_malloc=0"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(added);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VALDORN5_EXE_PATH), QStringList());
}

// Wrong password, right one in lower case with Enter, Enter through the briefing, the game window
// sized by the rule, close it: the process ends with exit code 0.
class RealWindowsEndToEndTest : public RealDisplayTest {};

TEST_F(RealWindowsEndToEndTest, passwordBriefingGameWindowAndCloseEndTheRun) {
    const XdoTool& xdo = *xdo_;
    XConnection& x = *x_;
    QProcess program;
    startProgram(program, server_.display());
    ASSERT_TRUE(program.waitForStarted(10000));
    Reaper reaper{program};

    // Only the gate at start.
    const auto gate = xdo.waitForWindow(kGateName);
    ASSERT_TRUE(gate) << "the gate did not appear";
    EXPECT_EQ(xdo.visibleWindows(QStringLiteral("Вальдорн")).size(), 1);
    EXPECT_EQ(xdo.geometry(*gate).size(), QSize(472, 334));

    // A wrong password leaves the gate as it was.
    xdo.typeInto(*gate, QStringLiteral("wrong password"));
    xdo.key(QStringLiteral("Return"));
    QTest::qWait(700);
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(xdo.visibleWindows(kBriefingName).isEmpty());
    EXPECT_EQ(xdo.visibleWindows(kGateName).size(), 1);

    // The right one, typed in lower case, then Enter: the briefing, owned by the gate.
    xdo.typeInto(*gate, QStringLiteral("k7w31motr4px8hf"));
    xdo.key(QStringLiteral("Return"));
    const auto briefing = xdo.waitForWindow(kBriefingName);
    ASSERT_TRUE(briefing) << "the briefing did not appear after the right password";
    EXPECT_EQ(x.transientFor(*briefing), *gate);
    EXPECT_EQ(xdo.geometry(*briefing).size(), QSize(428, 288));
    EXPECT_TRUE(xdo.visibleWindows(kGameName).isEmpty());

    // Enter closes the briefing; the game window follows, sized and placed by the rule.
    xdo.typeInto(*briefing, QString());
    xdo.key(QStringLiteral("Return"));
    const auto game = xdo.waitForWindow(kGameName);
    ASSERT_TRUE(game) << "the game window did not appear after the briefing";
    EXPECT_TRUE(xdo.visibleWindows(kBriefingName).isEmpty());
    EXPECT_EQ(x.transientFor(*game), *gate);
    EXPECT_EQ(x.transientFor(*gate), 0u) << "the gate carries the run's one task-bar entry";
    EXPECT_EQ(xdo.geometry(*game),
              QRect((kScreenWidth - kGameClientWidth) / 2, 0, kGameClientWidth, kScreenHeight));

    // Closing the game window ends the run.
    x.askToClose(*game);
    ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end after the game window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// The real program where things are not as they should be: no audio device or one that plays nowhere,
// a save file that is damaged, a FIFO, or in a folder that cannot be made, and the end coming as a
// signal (`kill`, Ctrl+C, the end of the session) rather than the close box. Every run ends promptly
// with exit code 0 (so, under the sanitizers, without a leak), and the save record is as it was.
enum class Ending { CloseGameWindow, Signal };

struct HostileRun {
    const char* name;
    const char* audioDriver;  // SDL_AUDIODRIVER: "dummy" opens a device that plays nowhere
    std::function<void(const QString&)> prepare;  // given the data folder (XDG_DATA_HOME)
    bool playFirst;                               // through the gate into the game window
    Ending ending;
    int signalNumber;
    std::optional<double> counterAfter;  // what the next run reads
    friend void PrintTo(const HostileRun& c, std::ostream* os) { *os << c.name; }
};

class HostileConditionsTest : public RealDisplayTest, public ::testing::WithParamInterface<HostileRun> {};

QString recordIn(const QString& dataHome) {
    return dataHome + QStringLiteral("/valdorn5/tornwick_valdorn5.json");
}

void writeRecord(const QString& dataHome, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(dataHome + QStringLiteral("/valdorn5")));
    QFile file(recordIn(dataHome));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_P(HostileConditionsTest, theProgramRunsAndEndsCleanly) {
    const HostileRun& run = GetParam();
    const XdoTool& xdo = *xdo_;
    XConnection& x = *x_;

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dataHome = home.filePath(QStringLiteral("data"));
    run.prepare(dataHome);
    QProcessEnvironment added;
    added.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    added.insert(QStringLiteral("SDL_AUDIODRIVER"), QString::fromLatin1(run.audioDriver));
    QProcess program;
    startProgram(program, server_.display(), added);
    ASSERT_TRUE(program.waitForStarted(10000));
    Reaper reaper{program};

    const auto gate = xdo.waitForWindow(kGateName);
    ASSERT_TRUE(gate) << "the gate did not appear";
    std::optional<quint32> game;
    if (run.playFirst) {
        xdo.typeInto(*gate, QStringLiteral("K7W31MOTR4PX8HF"));
        xdo.key(QStringLiteral("Return"));
        const auto briefing = xdo.waitForWindow(kBriefingName);
        ASSERT_TRUE(briefing) << "the briefing did not appear";
        xdo.typeInto(*briefing, QString());
        xdo.key(QStringLiteral("Return"));
        game = xdo.waitForWindow(kGameName);
        ASSERT_TRUE(game) << "the game window did not appear";
        QTest::qWait(1500);  // the game is on its title screen, which reads the save record
        ASSERT_EQ(program.state(), QProcess::Running);
    }

    if (run.ending == Ending::Signal) {
        ASSERT_EQ(::kill(pid_t(program.processId()), run.signalNumber), 0);
    } else {
        ASSERT_TRUE(game);
        x.askToClose(*game);
    }
    ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(xdo.visibleWindows(QStringLiteral("Вальдорн")).isEmpty());

    const QFileInfo record(recordIn(dataHome));
    if (record.isFile()) {
        EXPECT_EQ(QDir(record.path()).entryList(QDir::Files | QDir::Hidden), QStringList{record.fileName()});
        EXPECT_EQ(valdorn::FileSaveStore(record.path()).counter(), run.counterAfter);
    } else {
        EXPECT_FALSE(run.counterAfter.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HostileConditionsTest,
    ::testing::Values(HostileRun{"sigtermWhilePlayingWithAudioOpen", "dummy",
                                 [](const QString& data) { writeRecord(data, R"({"counter":3})"); }, true,
                                 Ending::Signal, SIGTERM, 3.0},
                      HostileRun{"sigintWhilePlayingWithoutAudioDevice", "nosuchdevice",
                                 [](const QString& data) { writeRecord(data, R"({"counter":5})"); }, true,
                                 Ending::Signal, SIGINT, 5.0},
                      HostileRun{"sighupAtTheGate", "dummy", [](const QString&) {}, false, Ending::Signal,
                                 SIGHUP, std::nullopt},
                      HostileRun{"corruptSaveFile", "dummy",
                                 [](const QString& data) {
                                     writeRecord(data, QByteArray("\x00{\"counter\": 4\xff", 16));
                                 },
                                 true, Ending::CloseGameWindow, 0, std::nullopt},
                      HostileRun{"saveFileIsAFifo", "dummy",
                                 [](const QString& data) {
                                     ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/valdorn5")));
                                     ASSERT_EQ(::mkfifo(QFile::encodeName(recordIn(data)).constData(), 0600),
                                               0);
                                 },
                                 true, Ending::Signal, SIGTERM, std::nullopt},
                      HostileRun{"dataFolderCannotBeMade", "nosuchdevice",
                                 [](const QString& data) {
                                     QFile blocker(data);  // a file where the data folder should be
                                     ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
                                 },
                                 true, Ending::CloseGameWindow, 0, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
