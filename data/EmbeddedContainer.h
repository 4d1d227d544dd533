#pragma once
// The program's own container: the build packs assets/data with valdorn5-container and links the
// result into the executable, so nothing is read from the file system at start-up. The bytes are
// the linked-in copy and live as long as the program.

#include <QByteArrayView>

namespace valdorn {

[[nodiscard]] QByteArrayView embeddedContainer();

// Lets the pages of the container read so far leave the program's resident memory. They are the
// executable's own unchanged bytes, so nothing is lost: the kernel keeps them in its file cache and
// maps them again when they are next read. Screens read only a part of the container each (one
// photograph, a few fonts' glyphs), so this belongs where a screen lets go of the last one's pictures,
// and, as a level's scope reads its photograph tile by tile, every second of play.
void releaseEmbeddedPages();

}  // namespace valdorn
