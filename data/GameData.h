#pragma once
// Reads the game data that travels inside the program (the embedded container) into an asset
// library: pictures and every item as bytes. Needs a QGuiApplication.
// Returns an error message naming the bad item, or nothing on success.
// The embedded bytes are read in place (no copy in the heap), and the photographs are decoded when
// a screen first shows one (their decoding is checked by the build's tests of the embedded data);
// a photograph that fails then throws std::runtime_error naming it. Its fonts are registered with Qt
// apart, by registerGameFonts(): registering one reads every glyph it has, and the first window
// needs only its own faces.

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

#include "container/Expected.h"

namespace valdorn {
class AssetLibrary;
struct SwfItem;

[[nodiscard]] std::optional<QString> loadGameData(AssetLibrary& into);

// Registers with Qt the fonts of `fonts` named in `names` (items under font/), or all of them when
// `names` is empty; a font registered before is not registered again. Returns an error message
// naming the first font Qt cannot load, or nothing on success.
[[nodiscard]] std::optional<QString> registerGameFonts(const AssetLibrary& fonts,
                                                       const QStringList& names = {});

// The same as loadGameData() from any container's bytes (tests hand in damaged ones), item by item
// as below, fonts registered at once.
[[nodiscard]] std::optional<QString> loadGameData(QByteArrayView container, AssetLibrary& into);

// The picture item `name` decoded from its bytes as every picture of the game data is (JPEG or PNG by
// its content, in the format the renderer draws fastest); the error names the item. Touches nothing
// shared: may run on any thread.
[[nodiscard]] Expected<QImage> decodeGamePicture(const QString& name, const QByteArray& bytes);

// One item: added as data under its name; items named *.jpg, *.jpeg or *.png are pictures too,
// decoded by their content (JPEG through libjpeg, PNG through Qt: `fire.jpg` is a PNG), and items
// under font/ are registered. Returns an error message naming the item, or nothing on success.
[[nodiscard]] std::optional<QString> addGameItem(const SwfItem& item, AssetLibrary& into);

}  // namespace valdorn
