// The save record under a power cut or a kill: a program writing the record over and over is killed
// at random moments, and the next run must read the value of the last write that finished or of the
// one under way, never anything else, and must leave no temporary behind. CI kills a few hundred
// times; VALDORN5_SAVE_KILLS=N asks for N (README).

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <random>

#include "data/FileSaveStore.h"

namespace {

constexpr int kDefaultKills = 200;
// The kill comes this long at most after the writer's first write: a write with its two syncs takes
// a few milliseconds, so kills land all over the writes that follow.
constexpr int kLatestKillUs = 40'000;

int killCount() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("VALDORN5_SAVE_KILLS", &ok);
    return ok && asked > 0 ? asked : kDefaultKills;
}

TEST(SaveCrash, aWriteKilledAtAnyMomentLeavesTheOldValueOrTheNewOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    valdorn::FileSaveStore(dir.path()).setCounter(0);
    std::mt19937 random(12);
    std::uniform_int_distribution<int> delayUs(0, kLatestKillUs);
    double stored = 0;
    int newerThanAcknowledged = 0;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        QProcess writer;
        writer.start(VALDORN5_SAVE_WRITER_PATH, {dir.path(), QString::number(stored + 1)});
        ASSERT_TRUE(writer.waitForStarted(10000));
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer wrote nothing";
        QThread::usleep(ulong(delayUs(random)));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";

        // The last value the writer saw written, or the one before the run.
        const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
        double acknowledged = stored;
        for (const QByteArray& line : lines)
            if (!line.isEmpty()) acknowledged = line.toDouble();

        const auto read = valdorn::FileSaveStore(dir.path()).counter();
        ASSERT_TRUE(read.has_value()) << "kill " << kill << ": the record does not read";
        ASSERT_TRUE(*read == acknowledged || *read == acknowledged + 1)
            << "kill " << kill << ": read " << *read << " after " << acknowledged << " was written";
        newerThanAcknowledged += *read == acknowledged + 1;
        stored = *read;
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{"tornwick_valdorn5.json"})
            << "kill " << kill << ": the next run left a temporary behind";
    }
    std::printf("%d kills, %d of them after a write's rename, in the folder's sync, %.0f writes in all\n",
                kills, newerThanAcknowledged, stored);
}

}  // namespace
