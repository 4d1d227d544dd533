// The save record on disk: written at once and atomically, read back by the next run, and a missing,
// unreadable or corrupt file reads as empty without complaint.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>

#include "data/FileSaveStore.h"

using namespace valdorn;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(FileSaveStore, aWrittenCounterIsReadByTheNextRun) {
    QTemporaryDir dir;
    {
        FileSaveStore store(dir.path() + "/nested/folder");
        EXPECT_FALSE(store.counter().has_value());
        store.setCounter(3);
    }
    FileSaveStore nextRun(dir.path() + "/nested/folder");
    EXPECT_EQ(nextRun.counter(), 3);
    nextRun.setCounter(std::nullopt);
    EXPECT_FALSE(FileSaveStore(dir.path() + "/nested/folder").counter().has_value());
}

TEST(FileSaveStore, badFilesReadAsAnEmptyStore) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty file", ""},
        {"not json", "counter=3"},
        {"truncated", "{\"counter\": 3"},
        {"wrong type", "{\"counter\": \"three\"}"},
        {"array", "[3]"},
        {"binary", QByteArray("\x00\xff\x10\x80", 4)},
        {"huge", QByteArray(qsizetype{100} * 1024, '{')},
    };
    for (const auto& [what, bytes] : cases) {
        QTemporaryDir dir;
        FileSaveStore store(dir.path());
        writeFile(store.filePath(), bytes);
        EXPECT_FALSE(store.counter().has_value()) << what;
        // And the store still works: a new value replaces the broken file.
        store.setCounter(2);
        EXPECT_EQ(FileSaveStore(dir.path()).counter(), 2) << what;
    }
}

TEST(FileSaveStore, anUnwritableFolderKeepsTheValueForThisRun) {
    // Nobody, root included, can create files in /proc.
    FileSaveStore store("/proc/self");
    EXPECT_FALSE(store.counter().has_value());
    store.setCounter(4);
    EXPECT_EQ(store.counter(), 4);
    EXPECT_FALSE(FileSaveStore("/proc/self").counter().has_value());
}

TEST(FileSaveStore, aFolderThatIsAFileReadsAsEmptyAndKeepsValuesInMemory) {
    QTemporaryDir dir;
    writeFile(dir.path() + "/blocker", "x");
    FileSaveStore store(dir.path() + "/blocker");
    EXPECT_FALSE(store.counter().has_value());
    store.setCounter(5);
    EXPECT_EQ(store.counter(), 5);
}

TEST(FileSaveStore, writesLeaveNoTemporaryFilesBehind) {
    QTemporaryDir dir;
    FileSaveStore store(dir.path());
    for (int level = 1; level <= 6; ++level) store.setCounter(level);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"tornwick_valdorn5.json"});
}

// A FIFO, a folder or a device where the record should be is not a store: it reads as empty at once
// instead of blocking the game for good, and the next write replaces it with a real record.
TEST(FileSaveStore, anythingButARegularFileReadsAsEmptyAtOnce) {
    const std::pair<const char*, std::function<void(const QString&)>> cases[] = {
        {"fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0); }},
        {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
        {"link to a device", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/null", path)); }},
        {"link to a fifo",
         [](const QString& path) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path + ".fifo"), 0600), 0);
             ASSERT_TRUE(QFile::link(path + ".fifo", path));
         }},
    };
    for (const auto& [what, make] : cases) {
        QTemporaryDir dir;
        FileSaveStore store(dir.path());
        make(store.filePath());
        auto read = std::async(std::launch::async, [&store] { return store.counter(); });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << what << ": reading the store blocked";
            // Unblock the reader: a writer opening and closing the FIFO gives it its end of file.
            ::close(::open(QFile::encodeName(store.filePath()), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_FALSE(read.get().has_value()) << what;
        if (QFileInfo(store.filePath()).isDir()) continue;  // a folder cannot be renamed over
        store.setCounter(3);
        EXPECT_EQ(FileSaveStore(dir.path()).counter(), 3) << what;
        EXPECT_TRUE(QFileInfo(store.filePath()).isFile()) << what;
    }
}

// A write killed before its rename leaves a temporary; the next run removes such leftovers, and only
// those: other files, look-alike names and links stay.
TEST(FileSaveStore, theNextRunRemovesTemporariesThatKilledWritesLeftBehind) {
    QTemporaryDir dir;
    const QString record = FileSaveStore(dir.path()).filePath();
    writeFile(record, R"({"counter":4})");
    for (const char* leftover : {".a1B2c3", ".XXXXXX", ".zzzzzz"}) writeFile(record + leftover, R"({"coun)");
    const QStringList kept{"notes.txt", "tornwick_valdorn5.json.bak", "tornwick_valdorn5.json.1234567",
                           "tornwick_valdorn5.json.ab-cde", "tornwick_valdorn5.json.lnk123"};
    for (const QString& name : kept.mid(0, 4)) writeFile(dir.filePath(name), "x");
    ASSERT_TRUE(QFile::link(dir.filePath("notes.txt"), dir.filePath(kept[4])));

    EXPECT_EQ(FileSaveStore(dir.path()).counter(), 4);
    QStringList expected = kept + QStringList{"tornwick_valdorn5.json"};
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System, QDir::Name), expected);
}

// While another program holds the folder for a write of its own, its temporary is not stale: the sweep
// leaves it, and a later one removes it.
TEST(FileSaveStore, aTemporaryOfAWriteUnderWayIsNotRemoved) {
    QTemporaryDir dir;
    const QString leftover = FileSaveStore(dir.path()).filePath() + ".Qw3rTy";
    writeFile(leftover, "{");
    const int folder = ::open(QFile::encodeName(dir.path()), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_SH), 0);
    EXPECT_FALSE(FileSaveStore(dir.path()).counter().has_value());
    EXPECT_TRUE(QFile::exists(leftover));
    ::close(folder);
    EXPECT_FALSE(FileSaveStore(dir.path()).counter().has_value());
    EXPECT_FALSE(QFile::exists(leftover));
}

}  // namespace
