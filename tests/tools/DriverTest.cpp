// The headless driver as a reviewer uses it: a script in, JSON lines out, clear errors with exit 2,
// and a save store that outlives the run when given a folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct DriverRun {
    int exitCode;
    QStringList lines;
    QString errors;
};

// The whole script is sent and the input closed, so the driver meets the end of its script and can
// finish. Blank output lines are dropped, so lines[i] is the i-th line with content.
DriverRun runDriver(const QByteArray& script, const QStringList& args = {}, int timeoutMs = 60000) {
    QProcess process;
    process.start(VALDORN5_SIM_PATH, args);
    process.write(script);
    process.closeWriteChannel();
    process.waitForFinished(timeoutMs);
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

// A line that is not a JSON object gives an empty object. Its members then read as 0 or an empty
// string, so checks for other values fail without a crash.
QJsonObject parse(const QString& line) {
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

TEST(Driver, scriptRoundTripPrintsTheStateAsJson) {
    const DriverRun run =
        runDriver("# a comment\n\ntick 60\nset punktid 12.5\nstate\nstore counter 3\ngoto 1\ntick\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Two state commands, two lines: the other commands, the comment and the blank line print
    // nothing.
    ASSERT_EQ(run.lines.size(), 2);
    const QJsonObject first = parse(run.lines[0]);
    EXPECT_EQ(first["tick"].toInt(), 60);
    EXPECT_EQ(first["screen"].toInt(), 1);
    EXPECT_EQ(first["vars"].toObject()["punktid"].toDouble(), 12.5);
    // isNull is false for a key that isn't there, so this also checks that the state lists pask
    // before it has a value.
    EXPECT_TRUE(first["vars"].toObject()["pask"].isNull());
    EXPECT_TRUE(first["store"].toObject()["counter"].isNull());
    EXPECT_EQ(first["cursor"].toString(), "shown");
    // The flag makes the test fail when no object has the path "cheat"; the loop alone would then
    // check nothing.
    bool sawCheat = false;
    for (const auto& entry : first["objects"].toArray())
        if (const QJsonObject object = entry.toObject(); object["path"].toString() == "cheat") {
            sawCheat = true;
            EXPECT_EQ(object["x"].toDouble(), 1146.4);
            EXPECT_EQ(object["frame"].toInt(), 1);
        }
    EXPECT_TRUE(sawCheat);
    const QJsonObject second = parse(run.lines[1]);
    // 60 ticks and one more: goto neither advances the clock nor resets it.
    EXPECT_EQ(second["tick"].toInt(), 61);
    // The counter was stored after the first state was printed. Entering screen 1 again and
    // running one tick brings it into pask.
    EXPECT_EQ(second["vars"].toObject()["pask"].toDouble(), 3);
    EXPECT_EQ(second["store"].toObject()["counter"].toDouble(), 3);
}

TEST(Driver, badLinesStopWithTheirNumberAndExitCodeTwo) {
    // The first script has a good line before the bad one, which shows that lines are counted from
    // 1. nan and inf have rows of their own because Qt's text-to-number conversion accepts both,
    // so the driver has to refuse them separately.
    const std::pair<const char*, const char*> cases[] = {
        {"tick\nfly 3\n", "line 2: unknown command fly"},
        {"move 1\n", "line 1: usage: move X Y"},
        {"move a b\n", "line 1: coordinates must be numbers"},
        {"tick -1\n", "line 1: tick count"},
        {"goto 16\n", "line 1: screen must be"},
        {"set nosuch 1\n", "line 1: unknown variable nosuch"},
        {"set punktid lots\n", "line 1: value must be"},
        {"store counter nan\n", "line 1: counter must be"},
        {"key sideways 9\n", "line 1: usage: key"},
        {"render 0 10 /tmp/x.png\n", "line 1: size must be"},
        {"move inf 3\n", "line 1: coordinates must be numbers"},
    };
    for (const auto& [script, message] : cases) {
        const DriverRun run = runDriver(script);
        EXPECT_EQ(run.exitCode, 2) << script;
        EXPECT_TRUE(run.errors.contains(message)) << script << " gave " << run.errors.toStdString();
    }
}

TEST(Driver, storeFolderKeepsTheCounterBetweenRuns) {
    QTemporaryDir dir;
    // The two runs are separate processes, so the folder is all that can carry the 4 from one to
    // the other.
    ASSERT_EQ(runDriver("store counter 4\n", {"--store", dir.path()}).exitCode, 0);
    const DriverRun run = runDriver("tick 60\nstate\n", {"--store", dir.path()});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(parse(run.lines[0])["vars"].toObject()["pask"].toDouble(), 4);
}

TEST(Driver, rendersThePictureToAFile) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/frame.png";
    ASSERT_EQ(runDriver(QString("tick 2\nrender 643 520 %1\n").arg(file).toUtf8()).exitCode, 0);
    QImage image(file);
    // An image that could not be loaded has size 0 x 0, so this also fails when the file is
    // missing or unreadable.
    EXPECT_EQ(image.size(), QSize(643, 520));
}

TEST(Driver, sameSeedSameScriptSameOutput) {
    // The script mixes clicks, keys and ticks, and the closing state puts their combined effect
    // into the lines compared.
    const QByteArray script = "tick 50\nclick 100 100\ntick 10\nkey down 9\ntick 3\nstate\n";
    EXPECT_EQ(runDriver(script, {"--seed", "42"}).lines, runDriver(script, {"--seed", "42"}).lines);
}

// The short soak: seeded random input through every screen, with odd values in the save store. In the
// sanitizer build a fault, a leak or undefined behaviour ends the driver with a report and a non-zero
// exit. The long soak is the same with a million ticks (README).
TEST(Driver, aMonkeySoakThroughEveryScreenEndsCleanly) {
    QTemporaryDir store;
    // Ten minutes instead of the usual one, as 20000 ticks can take long in a sanitizer build.
    const DriverRun run =
        runDriver("memory\nmonkey 20000 7\nstate\nmemory\n", {"--store", store.path()}, 600000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // One line from each command: memory, the monkey's report, the state and memory again. The
    // memory figures need only be above 0; growth between them is not checked here.
    ASSERT_EQ(run.lines.size(), 4);
    EXPECT_GT(parse(run.lines[0])["residentKb"].toInt(), 0);
    EXPECT_EQ(parse(run.lines[1])["screensSeen"].toInt(), 16);
    EXPECT_EQ(parse(run.lines[2])["tick"].toInt(), 20000);
    EXPECT_GT(parse(run.lines[3])["residentKb"].toInt(), 0);
}

// The monkey's seed decides its run: the same seed gives the same game, another seed another one.
TEST(Driver, theMonkeysSeedDecidesItsRun) {
    const auto finalState = [](const char* seed) {
        const DriverRun run = runDriver(QByteArray("monkey 1500 ") + seed + "\nstate\n");
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return run.lines.value(1);
    };
    const QString first = finalState("5");
    // Without this check, two runs that printed no state would count as equal below.
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, finalState("5"));
    // Shows that the seed is really used: a driver that ignored it would pass the comparison
    // above.
    EXPECT_NE(first, finalState("6"));
}

}  // namespace
