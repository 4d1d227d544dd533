/*
 * Backs the game's service calls with the desktop: sound goes to an owned player, the cursor and
 * browser calls straight to Qt.
 */
#include "host/DesktopServices.h"

#include <QDesktopServices>
#include <QUrl>

#include "host/sound/SoundPlayer.h"

namespace valdorn {

DesktopServices::DesktopServices(const AssetLibrary& assets, QWidget& cursorOwner)
    : cursorOwner_(cursorOwner),
      sound_(std::make_unique<SoundPlayer>(assets)),
      random_(QRandomGenerator::securelySeeded()) {
    clock_.start();
}

// Defined here, where SoundPlayer is a complete type, because the unique_ptr's deleter needs its
// destructor.
DesktopServices::~DesktopServices() = default;

void DesktopServices::playSound(Sound sound, int times) {
    sound_->play(sound, times);
}

void DesktopServices::stopAllSounds() {
    sound_->stopAll();
}

void DesktopServices::setCursorVisible(bool visible) {
    cursorOwner_.setCursor(visible ? Qt::ArrowCursor : Qt::BlankCursor);
}

void DesktopServices::openQuestSite() {
    QDesktopServices::openUrl(QUrl(QStringLiteral(VALDORN5_QUEST_URL)));
}

}  // namespace valdorn
