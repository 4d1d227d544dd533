/*
 * Builds a level's photograph clip from the tables that describe it. makePhotograph lays down the
 * picture, limits the clip to the picture's rectangle, looks up the level's targets and hands both
 * to one helper per kind of object. The order of those helper calls is the stacking order:
 * targets, then pigeons, then lamps, with the hint marker on top. Table positions pass through
 * photographPoint, so the picture's corner is dealt with in one place.
 */
#include "hunt/Photograph.h"

#include "engine/AssetLibrary.h"
#include "engine/Bitmap.h"
#include "engine/VectorShape.h"
#include "hunt/FigureKinds.h"
#include "hunt/HintMarker.h"
#include "hunt/Lamp.h"
#include "hunt/LevelTargets.h"
#include "hunt/Pigeon.h"

namespace valdorn {
namespace {

ColorTransform colourOf(const Tint& tint) {
    return ColorTransform::tint(tint.mul256, tint.redAdd, tint.greenAdd, tint.blueAdd);
}

// Compares the names' text, not their pointers, and returns the first match, or null when no row
// has the name. The pointer leads into the table's own rows, so it is good only as long as they
// are.
const TargetRow* targetNamed(const LevelTargets& table, const char* name) {
    for (const TargetRow& target : table.targets)
        if (qstrcmp(target.name, name) == 0) return &target;
    return nullptr;
}

void addTargets(Clip& photograph, const LevelRow& level, const LevelTargets& table) {
    for (const char* name : table.drawOrder) {
        const TargetRow* row = targetNamed(table, name);
        // A drawing-order name without a row is passed over. The reverse holds too: a row whose
        // name is not in drawOrder never gets a figure, so a new target needs an entry in both
        // lists.
        if (!row) continue;
        auto figure = makeFigure(row->kind);
        figure->setName(QString::fromLatin1(row->name));
        figure->setPosition(photographPoint(level, row->x, row->y));
        // The minus sign flips the figure about its own origin: a mirrored row with scaleX 80 is
        // set to -80, while its position and scaleY stay as they are.
        figure->setScale(row->mirrored ? -row->scaleX : row->scaleX, row->scaleY);
        figure->setRotation(row->rotation);
        figure->setColorTransform(colourOf(row->tint));
        photograph.add(figure);
    }
}

void addPigeons(Clip& photograph, const LevelRow& level, const LevelTargets& table) {
    for (const PigeonRow& row : table.pigeons) {
        auto pigeon = std::make_shared<Pigeon>();
        pigeon->setName(QString::fromLatin1(row.name));
        pigeon->setPosition(photographPoint(level, row.x, row.y));
        pigeon->setScale(row.mirrored ? -row.scale : row.scale, row.scale);
        pigeon->setColorTransform(colourOf(row.tint));
        photograph.add(pigeon);
    }
}

void addLamps(Clip& photograph, const LevelRow& level, const LevelTargets& table) {
    for (const LampRow& row : table.lamps) {
        auto lamp = makeLamp();
        lamp->setPosition(photographPoint(level, row.x, row.y));
        lamp->setScale(row.scaleX, row.scaleY);
        photograph.add(lamp);
    }
}

void addHintMarker(Clip& photograph, const LevelRow& level, const LevelTargets& table, PhotographRole role) {
    auto marker = makeHintMarker();
    // The parking place lies outside the picture, where the clip rectangle set by makePhotograph
    // hides the marker until it is moved onto the picture.
    marker->setPosition(photographPoint(level, table.hint.parkX, table.hint.parkY));
    marker->setScale(table.hint.scale);
    if (role == PhotographRole::OnStage) {
        marker->setFilters(
            {GlowFilter{Qt::white, table.hint.glowBlur, table.hint.glowBlur, table.hint.glowStrength, 1}},
            /*cached=*/false);
    }
    photograph.add(marker);
}

// The picture without smoothing (read in bands when it comes so), or a flat grey of its size while it is
// missing (a vector fill: a tiny stretched bitmap would make the renderer prepare huge device-size copies of
// it).
ObjectPtr pictureOf(const LevelRow& level, const AssetLibrary& assets) {
    // The same rectangle as the clip rectangle, used for both the picture and the grey, so the
    // figures' positions fit whichever is drawn.
    const QRectF area(level.pictureCorner, QSizeF(kPictureWidth, kPictureHeight));
    if (auto picture = unsmoothedPicture(assets, QString::fromLatin1(level.photographAsset), area))
        return picture;
    return makeShape({fillRect(area, QColor(128, 128, 128))});
}

}  // namespace

// With a picture corner at (-350, -250), photograph pixel (10, 20) becomes (-340, -230) in the
// clip.
QPointF photographPoint(const LevelRow& level, double x, double y) {
    return level.pictureCorner + QPointF(x, y);
}

std::shared_ptr<Clip> makePhotograph(const LevelRow& level, const AssetLibrary& assets, PhotographRole role) {
    auto photograph = std::make_shared<Clip>();
    photograph->setName(QString::fromLatin1(level.photographName));
    photograph->add(pictureOf(level, assets));
    // Nothing of the photograph shows or takes clicks beyond the picture's edges: a figure walking in
    // from beyond the right edge appears only as it steps onto the picture.
    photograph->setClipRect(QRectF(level.pictureCorner, QSizeF(kPictureWidth, kPictureHeight)));
    const LevelTargets& table = levelTargets(level.level);
    addTargets(*photograph, level, table);
    addPigeons(*photograph, level, table);
    addLamps(*photograph, level, table);
    addHintMarker(*photograph, level, table, role);
    return photograph;
}

}  // namespace valdorn
