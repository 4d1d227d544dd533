#include "data/FileSaveStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace valdorn {
namespace {

// mkostemp's template, appended to the record's name; the sweep recognises its leftovers by it.
constexpr char kTemporarySuffix[] = ".XXXXXX";
constexpr int kTemporaryRandomChars = 6;

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now and says whether the close went well (a failed close can mean lost data).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

FileDescriptor openFolder(const QString& folder) {
    return FileDescriptor(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
}

// The whole file, if it is a regular file of at most `limit` bytes. The type is checked before the
// open, which must not block on a FIFO, and again on what was opened, in case the name changed hands.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    FileDescriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > limit)
        return std::nullopt;
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += got;
    }
    if (filled > limit) return std::nullopt;  // grew since the check
    bytes.truncate(filled);
    return bytes;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        written += put;
    }
    return true;
}

// A temporary beside the target, synced, then renamed over it, then the folder synced: after a crash
// the target holds the old bytes or the new ones, never a mix.
bool replaceAtomically(const QString& folder, const QString& name, const QByteArray& bytes) {
    FileDescriptor dir = openFolder(folder);
    if (!dir) return false;
    // Shared: writers do not exclude one another, only the sweep of leftovers. Released on close, and
    // by the kernel if this process dies.
    while (::flock(dir.get(), LOCK_SH) != 0) {
        if (errno != EINTR) return false;
    }
    QByteArray temporary = QFile::encodeName(folder + u'/' + name) + kTemporarySuffix;
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file) return false;
    const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.close();
    const QByteArray target = QFile::encodeName(folder + u'/' + name);
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    ::fsync(dir.get());
    return true;
}

bool isTemporaryName(const char* entry, const QByteArray& name) {
    const size_t length = std::strlen(entry);
    if (length != size_t(name.size()) + 1 + kTemporaryRandomChars) return false;
    if (std::strncmp(entry, name.constData(), size_t(name.size())) != 0 || entry[name.size()] != '.')
        return false;
    for (size_t i = name.size() + 1; i < length; ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Removes temporaries left by writes that never finished. Skipped while any writer holds the folder,
// since its temporary is not stale; symbolic links and anything but small regular files are left alone.
void removeStaleTemporaries(const QString& folder, const QString& name) {
    FileDescriptor dir = openFolder(folder);
    if (!dir || ::flock(dir.get(), LOCK_EX | LOCK_NB) != 0) return;
    const int listing = ::openat(dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0) ::close(listing);
        return;
    }
    const QByteArray nativeName = QFile::encodeName(name);
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryName(entry->d_name, nativeName)) continue;
        struct stat info {};
        if (::fstatat(dir.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_size <= FileSaveStore::kLargestSensibleFile)
            ::unlinkat(dir.get(), entry->d_name, 0);
    }
    ::closedir(entries);
}

}  // namespace

FileSaveStore::FileSaveStore(QString folder)
    : folder_(folder.isEmpty() ? defaultFolder() : std::move(folder)) {}

QString FileSaveStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/valdorn5";
}

QString FileSaveStore::fileName() {
    return QStringLiteral("tornwick_valdorn5.json");
}

QString FileSaveStore::filePath() const {
    return folder_ + u'/' + fileName();
}

void FileSaveStore::load() {
    loaded_ = true;
    removeStaleTemporaries(folder_, fileName());
    const auto bytes = readRegularFile(filePath(), kLargestSensibleFile);
    if (!bytes) return;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    if (!document.isObject()) return;
    const QJsonValue stored = document.object().value("counter");
    if (stored.isDouble() && std::isfinite(stored.toDouble())) counter_ = stored.toDouble();
}

std::optional<double> FileSaveStore::counter() {
    if (!loaded_) load();
    return counter_;
}

void FileSaveStore::setCounter(std::optional<double> value) {
    if (!loaded_) removeStaleTemporaries(folder_, fileName());
    loaded_ = true;
    counter_ = value;
    QJsonObject record;
    if (value) record.insert("counter", *value);
    QDir().mkpath(folder_);
    // A failed write keeps the value for this run; there is nobody to tell.
    replaceAtomically(folder_, fileName(), QJsonDocument(record).toJson(QJsonDocument::Compact));
}

}  // namespace valdorn
