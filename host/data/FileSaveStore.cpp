/*
 * Keeps one optional number in a small JSON file and in memory. The first counter call reads the
 * file, later ones use the cached value, and setCounter updates both.
 */
#include "data/FileSaveStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>

namespace valdorn {
namespace {

constexpr qint64 kLargestSensibleFile = 64 * 1024;  // bytes; anything bigger is not ours

}  // namespace

FileSaveStore::FileSaveStore(QString folder)
    : folder_(folder.isEmpty() ? defaultFolder() : std::move(folder)) {}

QString FileSaveStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/valdorn5";
}

QString FileSaveStore::filePath() const {
    return folder_ + "/tornwick_valdorn5.json";
}

void FileSaveStore::load() {
    // Set before reading, so a missing or malformed file is not tried again and counter_ keeps its
    // initial state.
    loaded_ = true;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestSensibleFile) return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) return;
    const QJsonValue stored = document.object().value("counter");
    if (stored.isDouble() && std::isfinite(stored.toDouble())) counter_ = stored.toDouble();
}

std::optional<double> FileSaveStore::counter() {
    if (!loaded_) load();
    return counter_;
}

void FileSaveStore::setCounter(std::optional<double> value) {
    // Marks the value as current; otherwise a later counter call would load the file over it.
    loaded_ = true;
    counter_ = value;
    QJsonObject record;
    // No value writes an empty object, which loads as no counter.
    if (value) record.insert("counter", *value);
    QDir().mkpath(folder_);
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) return;  // the value still holds for this run
    file.write(QJsonDocument(record).toJson(QJsonDocument::Compact));
    // QSaveFile replaces the old file only here, so an interrupted write leaves the previous one
    // intact.
    file.commit();
}

}  // namespace valdorn
