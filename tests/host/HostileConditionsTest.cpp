// The real program where things go wrong around it, in a real X server (Xvfb): no audio device, a
// damaged or special save file, a data folder that cannot be made, and the end coming as a signal.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <optional>

#include "data/FileSaveStore.h"
#include "support/RealDisplay.h"

namespace valdorn::testing {
namespace {

// A fresh Xvfb with xdotool and an X connection of the test's own; skipped where Xvfb is missing.
class RealDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.startForTest(QSize(1280, 1024));
        if (!server_.ok()) return;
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

// Starts the real program on `display` with `environment` added to what it runs with in every test.
void startProgram(QProcess& program, const QString& display, const QProcessEnvironment& added = {},
                  QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) {
    QProcessEnvironment environment = programEnvironment(display);
    environment.insert(added);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(channels);
    program.start(QStringLiteral(VALDORN5_EXE_PATH), QStringList());
}

// The real program where things are not as they should be: no audio device or one that plays nowhere,
// a sound library that cannot be loaded, a save file that is damaged, a FIFO, or in a folder that cannot be
// made, and the end coming as a signal (`kill`, Ctrl+C, the end of the session) rather than the close box.
// Every run ends promptly with exit code 0 (so, under the sanitizers, without a leak), and the save record is
// as it was.
enum class Ending { CloseGameWindow, Signal };

struct HostileRun {
    const char* name;
    const char* audioDriver;  // SDL_AUDIODRIVER: "dummy" opens a device that plays nowhere
    std::function<void(const QString&)> prepare;  // given the data folder (XDG_DATA_HOME)
    bool playFirst;                               // through the gate into the game window
    Ending ending;
    int signalNumber;
    std::optional<double> counterAfter;  // what the next run reads
    bool soundLibraryBroken = false;     // a file that is no library found first under SDL2_mixer's name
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
    if (run.soundLibraryBroken) {
        const QString libraries = home.filePath(QStringLiteral("lib"));
        ASSERT_TRUE(QDir().mkpath(libraries));
        QFile notALibrary(libraries + QStringLiteral("/libSDL2_mixer-2.0.so.0"));
        ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
        notALibrary.write("not a library\n");
        notALibrary.close();
        const QString inherited = qEnvironmentVariable("LD_LIBRARY_PATH");
        added.insert(QStringLiteral("LD_LIBRARY_PATH"),
                     inherited.isEmpty() ? libraries : libraries + u':' + inherited);
    }
    QProcess program;
    startProgram(program, server_.display(), added,
                 run.soundLibraryBroken ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(program.waitForStarted(10000));
    Reaper reaper{program};

    const auto gate = xdo.waitForWindow(kGateCaption);
    ASSERT_TRUE(gate) << "the gate did not appear";
    std::optional<quint32> game;
    if (run.playFirst) {
        xdo.typeInto(*gate, QStringLiteral("K7W31MOTR4PX8HF"));
        xdo.key(QStringLiteral("Return"));
        const auto briefing = xdo.waitForWindow(kBriefingCaption);
        ASSERT_TRUE(briefing) << "the briefing did not appear";
        xdo.typeInto(*briefing, QString());
        xdo.key(QStringLiteral("Return"));
        game = xdo.waitForWindow(kGameCaption);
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
    if (run.soundLibraryBroken) {  // the game played on, silent, and said why
        EXPECT_TRUE(program.readAllStandardError().contains("valdorn5: no sound: "));
    }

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
                                 true, Ending::CloseGameWindow, 0, std::nullopt},
                      HostileRun{"soundLibraryCannotBeLoaded", "dummy",
                                 [](const QString& data) { writeRecord(data, R"({"counter":2})"); }, true,
                                 Ending::CloseGameWindow, 0, 2.0, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace valdorn::testing
