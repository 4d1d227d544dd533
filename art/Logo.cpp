/*
 * Draws the logo as one shape from a single list of fills, painted in order, so later pieces cover
 * earlier ones. The emblem grows from the rim inwards and from back to front: dark disc, metal,
 * lens, roof, figure, crosshair, glint. The word, the band and the badge follow. The constants at
 * the top tie these pieces to kLogoBounds, so changing one can push ink past the extent the
 * screens rely on. makeLogoButton adds place, scale, shadow and click handler to the same artwork.
 */
#include "art/Logo.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include "art/ArtworkText.h"
#include "engine/Game.h"
#include "engine/GameFonts.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"

namespace valdorn {
namespace {

// The emblem's circle touches the logo's left, top and bottom edges.
constexpr double kEmblemRadius = kLogoBounds.height() / 2;  // px
// Works out at (-173.175, -0.975), with a radius of 103.375 px.
constexpr QPointF kEmblemCentre{kLogoBounds.left() + kEmblemRadius, kLogoBounds.center().y()};
constexpr double kBezel = 13;                               // px
constexpr double kOutline = 3;                              // px of dark edge outside the lettering
constexpr QRectF kWordBox{-55.5, -83.5, 287.9 + 55.5, 74};  // ink of "VALDORN"; its outline ends at 290.9
constexpr QRectF kBandBox{-58, 12, 250, 54};                // "SNIPER QUEST" band
constexpr QPointF kBadgeCentre{246, 42};
constexpr double kBadgeRadius = 44;

const QColor kInk(0x14, 0x16, 0x1a);
const QColor kRed(0xd0, 0x10, 0x10);

QRectF around(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Lettering with a dark edge outside its ink: the edge is the same outline stroked and filled
// underneath, so the letters keep their full width.
void outlined(std::vector<Fill>& fills, const QPainterPath& path, const QBrush& brush, double edge) {
    // A pen is centred on the outline, hence twice the edge: for 3 px, a 6 px pen puts 3 outside
    // and 3 inside, and the fill pushed next hides the inner half. In the other order the letters
    // would come out thinner.
    fills.push_back({path, kInk, QPen(kInk, 2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)});
    fills.push_back({path, brush});
}

void emblem(std::vector<Fill>& fills) {
    const QPointF c = kEmblemCentre;
    const double r = kEmblemRadius;
    QLinearGradient metal(c - QPointF(r, r), c + QPointF(r, r));
    metal.setColorAt(0, QColor(0x8a, 0x95, 0xa1));
    metal.setColorAt(0.5, QColor(0x2b, 0x31, 0x39));
    metal.setColorAt(1, QColor(0x0c, 0x0e, 0x11));
    fills.push_back(fillEllipse(around(c, r), kInk));
    // Three px smaller than the dark disc beneath, which stays visible as a rim.
    fills.push_back(fillEllipse(around(c, r - 3), metal));

    const double lens = r - kBezel;
    // The bright centre lies 0.35 of the lens radius above the middle, so the glass darkens most
    // towards its lower edge.
    QRadialGradient dusk(c - QPointF(0, lens * 0.35), lens * 1.2);
    dusk.setColorAt(0, QColor(0xff, 0xc2, 0x6e));
    dusk.setColorAt(0.45, QColor(0xe0, 0x6a, 0x2a));
    dusk.setColorAt(1, QColor(0x3a, 0x12, 0x10));
    fills.push_back(fillEllipse(around(c, lens), dusk, QPen(kInk, 2)));

    // The tiny figure the player hunts, standing on a roof line under the crosshair.
    QPainterPath roof;
    roof.moveTo(c + QPointF(-lens, 30));
    roof.lineTo(c + QPointF(-20, 22));
    roof.lineTo(c + QPointF(35, 26));
    roof.lineTo(c + QPointF(lens, 18));
    roof.lineTo(c + QPointF(lens, lens));
    roof.lineTo(c + QPointF(-lens, lens));
    roof.closeSubpath();
    QPainterPath lensClip;
    // Ends where the lens's 2 px pen line begins on the inside, so shapes clipped to it leave that
    // line uncovered.
    lensClip.addEllipse(around(c, lens - 1));
    // The roof's outline runs down to the square corners around the lens; the intersection trims
    // it to the round glass.
    fills.push_back({roof.intersected(lensClip), QColor(0x1e, 0x0c, 0x0a)});
    QPainterPath figure;
    figure.addEllipse(around(c + QPointF(0, -10), 6.5));
    figure.moveTo(c + QPointF(-9, -2));
    figure.lineTo(c + QPointF(9, -2));
    figure.lineTo(c + QPointF(6, 15));
    // The feet stand at 24 px, while the roof line under them runs from about 22.95 to 23.96, so
    // no gap shows between figure and roof.
    figure.lineTo(c + QPointF(7, 24));
    figure.lineTo(c + QPointF(-7, 24));
    figure.lineTo(c + QPointF(-6, 15));
    figure.closeSubpath();
    fills.push_back({figure, QColor(0x1e, 0x0c, 0x0a)});

    // Crosshair: thin arms that stop short of the centre, with thick posts at the rim.
    const double gap = 16, post = 42;
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Each arm is built along the positive x axis from the origin; the transform first turns
        // it by 0, 90, 180 or 270 degrees and then moves it to the emblem's centre.
        QTransform turn;
        turn.translate(c.x(), c.y());
        turn.rotate(90.0 * quarter);
        fills.push_back({turn.map([&] {
                             QPainterPath arm;
                             arm.addRect(QRectF(gap, -0.9, lens - gap, 1.8));
                             arm.addRect(QRectF(lens - post, -4, post, 8));
                             return arm;
                         }()),
                         kInk});
    }
    fills.push_back(fillEllipse(around(c, 2.6), QColor(0xff, 0x20, 0x20)));

    // A glint on the glass.
    QPainterPath glint;
    glint.addEllipse(around(c + QPointF(-lens * 0.28, -lens * 0.32), lens * 0.55));
    QPainterPath cut;
    cut.addEllipse(around(c + QPointF(-lens * 0.18, -lens * 0.2), lens * 0.55));
    // Two circles of equal size, the second about 9 px further right and 11 px further down, leave
    // a thin crescent at the upper left once subtracted.
    fills.push_back({glint.subtracted(cut).intersected(lensClip), QColor(255, 255, 255, 70)});
}

void lettering(std::vector<Fill>& fills) {
    QLinearGradient steel(0, kWordBox.top(), 0, kWordBox.bottom());
    steel.setColorAt(0, Qt::white);
    steel.setColorAt(0.55, QColor(0xe6, 0xea, 0xee));
    steel.setColorAt(1, QColor(0xa9, 0xb4, 0xbf));
    // Stretched in both directions to fill its box exactly, because the logo's right bound depends
    // on it. The 72 only sets the size the outline has before it is fitted.
    outlined(fills, fittedTextPath("VALDORN", fonts::arialBlack(72), kWordBox), steel, kOutline);

    QLinearGradient band(0, kBandBox.top(), 0, kBandBox.bottom());
    band.setColorAt(0, QColor(0xff, 0x8a, 0x2a));
    band.setColorAt(1, QColor(0xd9, 0x4a, 0x00));
    QPainterPath plate;
    plate.addRoundedRect(kBandBox, 9, 9);
    fills.push_back({plate, band, QPen(kInk, 3)});
    // Unlike the word above, this keeps the letters' proportions and is centred in the 226 x 32 px
    // that the insets leave.
    fills.push_back({fittedTextPath("SNIPER QUEST", fonts::arialBlack(40),
                                    kBandBox.adjusted(12, 11, -12, -11), Qt::KeepAspectRatio),
                     kInk});
    // A rail joins the emblem to the band, like a scope's mount.
    fills.push_back(fillRect(QRectF(kEmblemCentre.x() + kEmblemRadius - 2, kBandBox.center().y() - 4,
                                    kBandBox.left() - (kEmblemCentre.x() + kEmblemRadius - 2), 8),
                             kInk));

    // Half of the 3 px pen falls outside the ellipse, so a radius of 42.5 ends at 44. That puts
    // the badge's right edge at 290, just inside the logo's 290.9.
    fills.push_back(fillEllipse(around(kBadgeCentre, kBadgeRadius - 1.5), kRed, QPen(kInk, 3)));
    fills.push_back({[] {
                         QPainterPath ring;
                         ring.addEllipse(around(kBadgeCentre, kBadgeRadius - 7));
                         return ring;
                     }(),
                     Qt::NoBrush, QPen(Qt::white, 3)});
    fills.push_back(
        {fittedTextPath("5", fonts::arialBlack(60), around(kBadgeCentre, 26), Qt::KeepAspectRatio),
         Qt::white});
}

}  // namespace

std::shared_ptr<VectorShape> makeLogo() {
    std::vector<Fill> fills;
    emblem(fills);
    lettering(fills);
    return makeShape(std::move(fills));
}

std::shared_ptr<VectorShape> makeLogoButton(Game& game, QPointF origin, double scalePercent) {
    auto logo = makeLogo();
    logo->setName(obj::kLogo);
    logo->setPosition(origin);
    logo->setScale(scalePercent);
    logo->setFilters({DropShadowFilter{QColor(0, 0, 0, 170), 3, 3, 45, 2, 1, 2}});
    // The handler keeps a reference to the game, so the game must outlive the logo.
    logo->onRelease = [&game] { game.openQuestSite(); };
    return logo;
}

}  // namespace valdorn
