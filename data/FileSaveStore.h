#pragma once
// The save record "tornwick_valdorn5" as a small JSON file in a folder of the current user's
// (normally the XDG data folder). A missing, unreadable or corrupt file reads as an empty record and
// nothing is reported; so does anything that is not a regular file (a FIFO or a device would block
// the read, or never end).
//
// Every write goes to disk at once and atomically: the record is written to a temporary beside it
// (the record's name plus ".XXXXXX"), synced, renamed over the record, and the folder is synced so the
// new name survives a power cut. A process killed mid-write leaves its temporary behind; the next
// store that reads the folder removes such leftovers. Writers hold a shared lock on the folder while
// their temporary exists and the sweep takes it exclusively without waiting, so a sweep never removes
// a temporary that another running program is still writing.

#include <QString>

#include "engine/Services.h"

namespace valdorn {

class FileSaveStore : public SaveStore {
  public:
    static constexpr qint64 kLargestSensibleFile = qint64{64} * 1024;  // bytes; anything bigger is not ours

    // `folder` empty: the user's data folder for this program.
    explicit FileSaveStore(QString folder = {});

    std::optional<double> counter() override;
    void setCounter(std::optional<double> value) override;

    [[nodiscard]] QString filePath() const;
    static QString defaultFolder();
    static QString fileName();

  private:
    void load();

    QString folder_;
    bool loaded_ = false;
    std::optional<double> counter_;
};

}  // namespace valdorn
