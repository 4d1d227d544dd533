/*
 * Builds the parts that ScopeView stacks into the scope: rifle, body, plain disc and the scope
 * art. The art is a clip holding one group per style, each made of a glass and a reticle, under a
 * rim ring shared by all styles; its frame number selects the visible group. The parts are centred
 * on the origin, so the view can enlarge the window and the art by scaling them without shifting
 * the aiming point.
 */
#include "hunt/ScopeArt.h"

#include <QImage>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

#include "facts/Names.h"

namespace valdorn {
namespace {

constexpr double kRifleWidth = 150.55, kRifleHeight = 478.95;  // units
constexpr double kBodyWidth = 117.4, kBodyHeight = 114.8;      // units
constexpr int kDarken = 102;                                   // /256, the metal's and the ring's tint
constexpr double kGlassRadius = kWindowDiameter / 2;           // units, in the art's 70-unit frame
// (70 - 67) / 2 = 1.5 units. The ring's inner radius is then 35 - 1.5 = 33.5, exactly
// kGlassRadius, so the glass and the reticle lines end where the ring begins.
constexpr double kRingWidth = (kScopeArtSize - kWindowDiameter) / 2;

// Reticle line tones: a dark line with a light one beside it, so it reads on dark and light photos.
const QColor kDark(0, 0, 0, 220);
const QColor kLight(255, 255, 255, 95);
constexpr double kThin = 0.45;    // units
constexpr double kPost = 2.6;     // units
constexpr double kPostFrom = 13;  // units from the centre

// A regular octagon of width w has sides of w / (1 + sqrt 2). For the body's width of 117.4 that
// is about 48.6, so sideX is about 24.3. Unequal width and height give a slightly stretched
// octagon. The corners run clockwise from the top left.
QPolygonF octagon(double width, double height) {
    const double sideX = width / (1 + std::sqrt(2.0)) / 2, sideY = height / (1 + std::sqrt(2.0)) / 2;
    const double w = width / 2, h = height / 2;
    return QPolygonF({{-sideX, -h},
                      {sideX, -h},
                      {w, -sideY},
                      {w, sideY},
                      {sideX, h},
                      {-sideX, h},
                      {-w, sideY},
                      {-w, -sideY}});
}

// An axis-aligned bar from `a` to `b`, `width` thick, with its light twin beside it (below a
// horizontal bar, right of a vertical one).
void bar(std::vector<Fill>& fills, QPointF a, QPointF b, double width) {
    // Any bar whose ends differ in y is treated as vertical and takes its x from `a`, so slanted
    // bars cannot be drawn. The ends may come in either order, since the smaller coordinate is
    // used as the start.
    const bool horizontal = a.y() == b.y();
    const QRectF line = horizontal ? QRectF(QPointF(std::min(a.x(), b.x()), a.y() - width / 2),
                                            QSizeF(std::abs(b.x() - a.x()), width))
                                   : QRectF(QPointF(a.x() - width / 2, std::min(a.y(), b.y())),
                                            QSizeF(width, std::abs(b.y() - a.y())));
    fills.push_back(fillRect(line, kDark));
    // The minimum keeps the twin of a thin line visible: width 0.45 gives 0.36 rather than 0.135,
    // while a 2.6 post gives 0.78.
    const double twin = std::max(kThin * 0.8, width * 0.3);
    fills.push_back(fillRect(horizontal ? QRectF(line.left(), line.bottom(), line.width(), twin)
                                        : QRectF(line.right(), line.top(), twin, line.height()),
                             kLight));
}

// Four arms along the axes from `from` to `to` units off the centre.
void arms(std::vector<Fill>& fills, double from, double to, double width, bool vertical = true) {
    bar(fills, {-to, 0}, {-from, 0}, width);
    bar(fills, {from, 0}, {to, 0}, width);
    if (!vertical) return;
    bar(fills, {0, -to}, {0, -from}, width);
    bar(fills, {0, from}, {0, to}, width);
}

// Draws `pieces` arcs of `spanDegrees`, spread evenly with the first centred on 45 degrees. Four
// pieces of 60 cover 15 to 75, 105 to 165 and so on, which leaves 30-degree gaps where the cross
// lines pass. The defaults give one full circle.
void ring(std::vector<Fill>& fills, double radius, double width, double spanDegrees = 360, int pieces = 1) {
    for (int i = 0; i < pieces; ++i) {
        QPainterPath path;
        const QRectF box(-radius, -radius, 2 * radius, 2 * radius);
        const double start = 45 - spanDegrees / 2 + i * 360.0 / pieces;
        // Moves to the arc's start first; otherwise arcTo would draw a line to it from the path's
        // origin.
        path.arcMoveTo(box, start);
        path.arcTo(box, start, spanDegrees);
        fills.push_back({path, Qt::NoBrush, QPen(kDark, width, Qt::SolidLine, Qt::FlatCap)});
        QPainterPath outer;
        // The light twin runs one line width further out. At radius 8 and width 0.45 the dark line
        // ends at 8.225 and the light one starts at 8.27, so they lie side by side without
        // covering each other.
        const QRectF outerBox = box.adjusted(-width, -width, width, width);
        outer.arcMoveTo(outerBox, start);
        outer.arcTo(outerBox, start, spanDegrees);
        fills.push_back({outer, Qt::NoBrush, QPen(kLight, width * 0.8, Qt::SolidLine, Qt::FlatCap)});
    }
}

std::vector<Fill> reticle(int style) {
    std::vector<Fill> fills;
    switch (style) {
        case 1:
            // The only style with an open centre: its arms begin 5 units out, while the other
            // styles' thin lines cross in the middle.
            arms(fills, 5, kGlassRadius, kThin);
            break;
        case 2:
            bar(fills, {-kGlassRadius, 0}, {kGlassRadius, 0}, kThin);
            bar(fills, {0, -kGlassRadius}, {0, kGlassRadius}, kThin);
            // The thick posts are added after the thin lines and cover them from 13 units
            // outwards. This style has posts at the left and right only.
            arms(fills, kPostFrom, kGlassRadius, kPost, /*vertical=*/false);
            break;
        default:  // 3 and 4
            bar(fills, {-kGlassRadius, 0}, {kGlassRadius, 0}, kThin);
            bar(fills, {0, -kGlassRadius}, {0, kGlassRadius}, kThin);
            arms(fills, kPostFrom, kGlassRadius, kPost);
            if (style == 3) {
                ring(fills, 5, kThin);
                ring(fills, 6.4, kThin);
            } else {
                ring(fills, 8, kThin, 60, 4);
                ring(fills, 10.5, kThin, 60, 4);
            }
    }
    return fills;
}

// A faint glass: a radial gradient white - black - white at 20 %, centred off the middle so the
// glass looks lit from one side.
std::shared_ptr<VectorShape> glass(int style) {
    struct Glass {
        double diameter, cx, cy, darkStop;  // units, units, units, fraction of the radius
        int centreAlpha;                    // 0..255
    };
    static constexpr Glass kGlass[kScopeStyles] = {
        {.diameter = 96, .cx = 9.75, .cy = 16.15, .darkStop = 0.85, .centreAlpha = 51},
        {.diameter = 96, .cx = 9.75, .cy = 16.15, .darkStop = 0.85, .centreAlpha = 51},
        {.diameter = 67, .cx = 0, .cy = 2, .darkStop = 0.88, .centreAlpha = 51},
        {.diameter = 74, .cx = 0.35, .cy = 3.5, .darkStop = 0.88, .centreAlpha = 26}};
    // `style` must be 1 to kScopeStyles, as nothing checks the index. A further style needs its
    // own row here, or it would get an all-zero one.
    const Glass& g = kGlass[style - 1];
    // The gradient has its own size and centre, but the painted disc is always the full glass.
    // Where the glass reaches beyond the gradient's radius, Qt carries on with the last colour. In
    // style 1 the radius is 48 and the darkest ring lies at 0.85 * 48 = 40.8 units.
    QRadialGradient gradient(QPointF(g.cx, g.cy), g.diameter / 2);
    gradient.setColorAt(0, QColor(255, 255, 255, g.centreAlpha));
    gradient.setColorAt(g.darkStop, QColor(0, 0, 0, 51));
    gradient.setColorAt(1, QColor(255, 255, 255, 51));
    return makeShape({fillEllipse(QRectF(-kGlassRadius, -kGlassRadius, 2 * kGlassRadius, 2 * kGlassRadius),
                                  QBrush(gradient))});
}

std::shared_ptr<DisplayObject> style(int number) {
    auto group = std::make_shared<DisplayObject>();
    group->add(glass(number));
    group->add(makeShape(reticle(number)));
    if (number == 4) {
        // Added after the reticle so that the dot lies on top of the crossing lines.
        auto dot = group->add(makeShape({fillEllipse(QRectF(-0.6, -0.6, 1.2, 1.2), QColor(255, 0, 0))}));
        dot->setFilters({GlowFilter{QColor(255, 0, 0), 2, 2, 1}});
    }
    return group;
}

std::shared_ptr<VectorShape> rimRing() {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), kScopeArtSize / 2, kScopeArtSize / 2);
    // The second circle cuts the hole: QPainterPath fills by the odd-even rule, so only the band
    // between radius 33.5 and 35 is painted. A winding fill would give a solid disc over the glass
    // and reticle.
    path.addEllipse(QPointF(0, 0), kScopeArtSize / 2 - kRingWidth, kScopeArtSize / 2 - kRingWidth);
    auto ringShape = makeShape({{path, QColor(0x33, 0x33, 0x33)}});
    ringShape->setColorTransform(ColorTransform::tint(kDarken));
    ringShape->setFilters({BevelFilter{QColor(0x66, 0x66, 0x66), Qt::white, 5, 5, 45, 5, 1, 1, true}});
    return ringShape;
}

}  // namespace

// The rectangle is centred on the origin and ScopeView's placing offset counts from that middle,
// so a new size here also moves the telescope end off the scope's centre.
std::shared_ptr<Bitmap> makeRifle(const AssetLibrary& library, const QString& name) {
    return std::make_shared<Bitmap>(library, name,
                                    QRectF(-kRifleWidth / 2, -kRifleHeight / 2, kRifleWidth, kRifleHeight),
                                    /*smooth=*/true);
}

std::shared_ptr<VectorShape> makeScopeBody(const QImage& metal) {
    QBrush brush(QColor(140, 140, 140));
    // The grey stays as the brush when the image is null. The tint below applies to both brushes;
    // it takes the grey from 140 to about 56.
    if (!metal.isNull()) brush = QBrush(metal.transformed(QTransform().rotate(90)));
    auto body = makeShape({fillPolygon(octagon(kBodyWidth, kBodyHeight), brush)});
    body->setSmoothTextures(false);
    body->setColorTransform(ColorTransform::tint(kDarken));
    const QColor edge(0x33, 0x33, 0x33);
    body->setFilters({BevelFilter{edge, edge, 5, 5, 45, 5, 1, 1, true}});
    return body;
}

// ScopeView uses two of these: one as the black ground, and one scaled up by the window's growth
// as the mask for the magnified copy.
std::shared_ptr<VectorShape> makeDisc(double diameter) {
    return makeShape({fillEllipse(QRectF(-diameter / 2, -diameter / 2, diameter, diameter), Qt::black)});
}

std::shared_ptr<Clip> makeScopeArt() {
    auto art = std::make_shared<Clip>(kScopeStyles);
    art->setName(obj::kScopeArt);
    std::vector<DisplayObject*> styles;
    // The groups are added in number order, so styles[i] belongs to frame i + 1, the match the
    // handler below relies on.
    for (int number = 1; number <= kScopeStyles; ++number) styles.push_back(art->add(style(number)).get());
    // Comes after the groups, so it covers their outer edge. It is not in `styles`, so it stays
    // visible on every frame.
    art->add(rimRing());
    // The list is captured by copy because the local one ends with this function. Its plain
    // pointers need the groups to stay in the clip.
    art->onFrameEntered = [styles](int frame) {
        for (int i = 0; i < kScopeStyles; ++i) styles[i]->setVisible(i + 1 == frame);
    };
    art->gotoAndStop(1);
    // Set directly, so that only style 1 shows at the start even if going to a frame the new clip
    // is already on does not run the handler.
    for (int i = 0; i < kScopeStyles; ++i) styles[i]->setVisible(i == 0);
    return art;
}

}  // namespace valdorn
