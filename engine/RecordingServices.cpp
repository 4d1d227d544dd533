/*
 * Sound calls append to one log that is never trimmed; takeSounds moves a read position along it,
 * so sounds() still shows everything.
 */
#include "engine/RecordingServices.h"

namespace valdorn {

// A given store is borrowed and must outlive this object.
RecordingServices::RecordingServices(quint64 seed, SaveStore* store)
    : generator_(seed), store_(store ? store : &ownStore_) {}

void RecordingServices::playSound(Sound sound, int times) {
    sounds_.push_back({tick_, soundName(sound), times});
}

void RecordingServices::stopAllSounds() {
    sounds_.push_back({tick_, "stop-all", 0});
}

std::vector<RecordingServices::SoundEvent> RecordingServices::takeSounds() {
    // With 5 events logged and 3 already taken, this copies the last 2.
    std::vector<SoundEvent> fresh(sounds_.begin() + static_cast<std::ptrdiff_t>(taken_), sounds_.end());
    taken_ = sounds_.size();
    return fresh;
}

}  // namespace valdorn
