/*
 * Makes a button from three separately built pictures and a hit shape, all drawn from the same
 * plate and label outlines. The states differ only in their name and in the plate's alpha, which
 * is set on the plate's own child object and so leaves the label alone.
 */
#include "art/ArtworkPlate.h"

#include <QLinearGradient>

#include "art/ArtworkText.h"
#include "engine/Button.h"
#include "engine/GameFonts.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"

namespace valdorn {
namespace {

constexpr QRectF kPlate{-195.75 / 2, -52.25 / 2, 195.75, 52.25};  // px
constexpr double kCorner = 14;                                    // px
constexpr double kOverAlpha = 50;                                 // percent
const QColor kPlateColor(0xe6, 0x80, 0x3c);
const QColor kLabelColor(0xf0, 0x31, 0x31);

QPainterPath platePath() {
    QPainterPath path;
    path.addRoundedRect(kPlate, kCorner, kCorner);
    return path;
}

// The insets leave a box of 159.75 x 32.25 px: a long label shrinks until its width fits, a short
// one is held by the height.
QPainterPath labelPath(const QString& label) {
    return fittedTextPath(label, fonts::handwriting(30), kPlate.adjusted(18, 10, -18, -10),
                          Qt::KeepAspectRatio);
}

std::shared_ptr<DisplayObject> face(const QString& name, const QString& label, double plateAlpha) {
    auto state = std::make_shared<DisplayObject>();
    state->setName(name);
    QLinearGradient sheen(0, kPlate.top(), 0, kPlate.bottom());
    sheen.setColorAt(0, kPlateColor.lighter(118));
    sheen.setColorAt(1, kPlateColor.darker(112));
    auto plate = state->add(makeShape({{platePath(), sheen, QPen(kPlateColor.darker(150), 1.5)}}));
    plate->setAlpha(plateAlpha);
    state->add(makeShape({{labelPath(label), kLabelColor}}));
    return state;
}

}  // namespace

std::shared_ptr<Button> makePlateButton(const QString& label) {
    QPainterPath area = platePath();
    area.addRect(labelPath(label).boundingRect());
    // The label's box lies inside the plate. Under the default odd-even rule that doubly covered
    // part would be a hole in the hit area, just where the label is; the winding rule counts it as
    // filled.
    area.setFillRule(Qt::WindingFill);
    return std::make_shared<Button>(face(obj::kUp, label, 100), face(obj::kOver, label, kOverAlpha),
                                    face(obj::kDown, label, kOverAlpha),
                                    makeShape({{area, Qt::transparent}}));
}

}  // namespace valdorn
