#include "engine/Renderer.h"

#include <QHashFunctions>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

#include "engine/DisplayObject.h"
#include "engine/InkedArea.h"
#include "engine/PictureCache.h"
#include "engine/ShapeInterior.h"

namespace valdorn {
namespace {

// Device pixels added around what an object covers: antialiased edges reach into the next pixel.
constexpr int kEdgeMargin = 2;

// Whether a picture step's picture is kept between frames: filtered art unless told otherwise, and
// art cached as a picture.
bool keepsPicture(const DisplayObject& object) {
    return object.filters().empty() || object.filtersCached();
}

quint64 hashPath(quint64 seed, const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        seed = qHashMulti(seed, e.x, e.y, static_cast<int>(e.type));
    }
    return seed;
}

bool isAxisAligned(const QTransform& t) {
    return t.m12() == 0 && t.m21() == 0;
}

// Rows of a picture in bands of this many: each band's painted part is one rectangle.
constexpr int kBandRows = 16;

// Where `picture` is not transparent, as one rectangle per band of rows from its leftmost to its
// rightmost such pixel (empty for a band without ink): close enough to leave out the empty sides of a
// long narrow picture, coarse enough to stay a few dozen rectangles.
std::vector<QRect> paintedBands(const QImage& picture) {
    if (!picture.hasAlphaChannel() || picture.format() != QImage::Format_ARGB32_Premultiplied)
        return {QRect(QPoint(0, 0), picture.size())};
    std::vector<QRect> bands;
    for (int top = 0; top < picture.height(); top += kBandRows)
        bands.push_back(inkedArea(picture, top, std::min(picture.height(), top + kBandRows) - 1));
    return bands;
}

// A piece kept may hold this much more than the ink of the bands it joins (an eighth): fewer, larger
// pieces draw with fewer calls, and the room they waste stays small.
constexpr qint64 kPieceWasteEighths = 9;

// A piece covering this much of its picture (in eighths) reads the picture's own pixels: a copy
// would be held beside the picture while it is made, and a blurred background fills the window.
constexpr qint64 kReadInPlaceEighths = 6;

// The pixels of `part` of `picture`, in the picture's memory, which the result keeps alive.
QImage pixelsInPlace(const QImage& picture, const QRect& part) {
    if (part == picture.rect()) return picture;
    auto* owner = new QImage(picture);
    const uchar* bits = owner->constBits() + part.y() * owner->bytesPerLine() + part.x() * 4;
    return QImage(
        bits, part.width(), part.height(), owner->bytesPerLine(), owner->format(),
        [](void* image) { delete static_cast<QImage*>(image); }, owner);
}

qint64 areaOf(const QRect& rect) {
    return qint64(rect.width()) * rect.height();
}

double areaOf(const QRectF& rect) {
    return rect.width() * rect.height();
}

// How many times larger than the part that shows a kept filtered picture may be made whole.
constexpr double kKeptWholeWithin = 2;

// The pixels wholly inside `rect` (device pixels).
QRect wholePixelsIn(const QRectF& rect) {
    return QRect(QPoint(static_cast<int>(std::ceil(rect.left())), static_cast<int>(std::ceil(rect.top()))),
                 QPoint(static_cast<int>(std::floor(rect.right())) - 1,
                        static_cast<int>(std::floor(rect.bottom())) - 1));
}

quint64 hashClipRect(quint64 seed, const QTransform& t, const QRectF& rect) {
    return qHashMulti(seed, t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), rect.x(), rect.y(),
                      rect.width(), rect.height());
}

}  // namespace

struct Renderer::Step {
    enum class Kind : quint8 { Paint, Picture, ClipPath, ClipRect, Restore };
    explicit Step(Kind k, const DisplayObject* o = nullptr) : kind(k), object(o) {}
    Kind kind;
    const DisplayObject* object = nullptr;  // Paint, Picture
    size_t stamp = 0;                       // Paint, Picture: index into the plan's stamps
    QPainterPath clip;                      // ClipPath, device pixels
    quint64 clipHash = 0;                   // ClipPath: of the outline alone
    QRectF rect;                            // ClipRect, under `toDevice`; ClipPath: the clip's bounds
    QTransform toDevice;                    // ClipRect
    QRegion covers;                         // Paint: device pixels it paints fully opaque
    // Paint, Picture: whether opaque steps after it paint over all it could touch; for a step that
    // covers pixels itself (a photograph), the part of its bounds they leave showing, when they hide
    // some. Hidden work is skipped: under the scope, the stage's photograph need not be drawn.
    bool hidden = false;
    QRegion showing;
    // ClipRect: it cuts nothing the clips already in force let through, so it is not set. Under the
    // scope's round window the painter would otherwise turn the rectangle into a shape and cut the
    // window's outline with it again, every frame.
    bool cutsNothing = false;
};

// The frame in drawing order. The objects it points to live while the tree's change count stands.
struct Renderer::Plan {
    const DisplayObject* root = nullptr;
    QSize surface;
    quint64 changes = 0;
    QTransform stageToDevice;
    double scale = 1;
    std::vector<Step> steps;
    // One per Paint and Picture step, in drawing order; shared with the frame damage once drawn, so
    // the next frame compares against it without a copy.
    std::shared_ptr<std::vector<DrawnStamp>> stamps = std::make_shared<std::vector<DrawnStamp>>();
    // What drawing this plan would change on the picture last drawn, worked out once.
    std::optional<QRegion> damage;
    // While planning: where drawing can still show (the surface, narrowed by every mask and clip
    // rectangle on the way down; objects wholly outside it are skipped), what narrowed it, and the
    // object drawn last.
    QRectF visible;
    quint64 clip = 0;
    quint64 last = 0;
    // Device pixels some step paints fully opaque, and while planning, the clip steps in force that are
    // not rectangles on the device (so `visible` only bounds them).
    QRegion opaque;
    std::vector<size_t> roughClips;
    // The interiors of clip outlines worked out for this plan, by outline. While planning, the last
    // plan's are looked up too: a scope standing still has the same window frame after frame.
    using Interiors = std::vector<std::pair<quint64, QRegion>>;
    Interiors interiors;
    const Interiors* lastInteriors = nullptr;

    [[nodiscard]] QRegion interiorOfClip(const Step& clipStep) {
        auto find = [&](const Interiors& known) -> const QRegion* {
            for (const auto& [hash, interior] : known)
                if (hash == clipStep.clipHash) return &interior;
            return nullptr;
        };
        if (const QRegion* known = find(interiors)) return *known;
        const QRegion* lastKnown = lastInteriors ? find(*lastInteriors) : nullptr;
        return interiors.emplace_back(clipStep.clipHash, lastKnown ? *lastKnown : interiorOf(clipStep.clip))
            .second;
    }

    // The pixels every rough clip in force surely lets through. Worked out only when an opaque step
    // asks: most masks (a figure's window) have none beneath them.
    [[nodiscard]] QRegion roughInterior() {
        QRegion interior;
        for (size_t i = 0; i < roughClips.size(); ++i) {
            const Step& clipStep = steps[roughClips[i]];
            const QRegion inside = clipStep.kind == Step::Kind::ClipPath
                                       ? interiorOfClip(clipStep)
                                       : interiorOf(clipStep.toDevice.map(QPolygonF(clipStep.rect)));
            interior = i == 0 ? inside : interior & inside;
        }
        return interior;
    }

    void add(Step::Kind kind, const DisplayObject& object, const QTransform& toDevice, double opacity,
             const ColorTransform& color, quint64 revision, const QRectF& area, int margin) {
        Step step(kind, &object);
        step.stamp = stamps->size();
        DrawnStamp& stamp = stamps->emplace_back(
            DrawnStamp{object.serial(), revision, last, toDevice, opacity, color, clip, visible, {}, {}});
        if (!area.isEmpty())
            stamp.bounds =
                area.toAlignedRect().adjusted(-margin, -margin, margin, margin) & visible.toAlignedRect();
        last = object.serial();
        steps.push_back(std::move(step));
    }
    [[nodiscard]] const DrawnStamp& stampOf(const Step& step) const { return (*stamps)[step.stamp]; }

    // The whole pixels of `area` (local, under `toDevice`) that can show, less a pixel at each edge:
    // a picture placed between pixels blends its edges. Noted for the step last added.
    void coverOpaque(const QRectF& area, const QTransform& toDevice) {
        if (area.isEmpty() || !isAxisAligned(toDevice)) return;
        const QRect inside = wholePixelsIn(toDevice.mapRect(area) & visible).adjusted(1, 1, -1, -1);
        if (inside.isEmpty()) return;
        QRegion covered(inside);
        if (!roughClips.empty()) covered &= roughInterior();
        if (covered.isEmpty()) return;
        opaque += covered;
        steps.back().covers = covered;
    }
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

QTransform Renderer::showAll(QSizeF surface) {
    const double scale = std::min(surface.width() / kStageWidth, surface.height() / kStageHeight);
    QTransform t;
    t.translate((surface.width() - kStageWidth * scale) / 2, (surface.height() - kStageHeight * scale) / 2);
    t.scale(scale, scale);
    return t;
}

void Renderer::render(QPainter& painter, const DisplayObject& root, QSize surface) {
    draw(painter, root, surface, QRegion(), true);
}

QRegion Renderer::damage(const DisplayObject& root, QSize surface) {
    Plan& plan = planFor(root, surface);
    if (!plan.damage) plan.damage = drawn_.compare(*plan.stamps, surface);
    return *plan.damage;
}

QRegion Renderer::renderChanges(QPainter& painter, const DisplayObject& root, QSize surface,
                                const QRegion& alsoRedraw) {
    QRegion area = damage(root, surface) | (alsoRedraw & QRect(QPoint(0, 0), surface));
    if (!area.isEmpty()) draw(painter, root, surface, area, false);
    return area;
}

Renderer::Plan& Renderer::planFor(const DisplayObject& root, QSize surface) {
    const quint64 changes = DisplayObject::changeCount();
    if (planned_ && planned_->root == &root && planned_->surface == surface && planned_->changes == changes)
        return *planned_;
    auto next = std::make_unique<Plan>();
    next->root = &root;
    next->surface = surface;
    next->changes = changes;
    // A frame has about as many steps as the last: room for them at once, not grown step by step.
    if (planned_) {
        next->steps.reserve(planned_->steps.size());
        next->stamps->reserve(planned_->stamps->size());
    }
    next->stageToDevice = showAll(QSizeF(surface));
    next->scale = next->stageToDevice.m11();
    // What lies outside the stage is not part of the game: the bands stay white.
    next->visible = next->stageToDevice.mapRect(QRectF(0, 0, kStageWidth, kStageHeight));
    if (planned_) next->lastInteriors = &planned_->interiors;
    plan(*next, root, next->stageToDevice, 1.0, ColorTransform{});
    next->lastInteriors = nullptr;
    notePaintedAreas(*next);
    hideCovered(*next);
    planned_ = std::move(next);
    return *planned_;
}

void Renderer::draw(QPainter& painter, const DisplayObject& root, QSize surface, const QRegion& area,
                    bool whole) {
    // Forget pictures of objects that no longer exist before new ones are made: after a screen change
    // the old screen's pictures would otherwise still be held while the new screen's are drawn.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.owner.expired(); });
    Plan& plan = planFor(root, surface);
    painter.save();
    painter.resetTransform();
    if (!whole) painter.setClipRegion(area);
    // White only where no opaque picture will cover it: under a photograph the fill is wasted.
    const QRegion white = (whole ? QRegion(QRect(QPoint(0, 0), surface)) : area) - plan.opaque;
    // The rectangles lie inside the area being redrawn: filled without the clip, they fill at memory speed.
    if (!whole) painter.setClipping(false);
    for (const QRect& rect : white) painter.fillRect(rect, Qt::white);
    if (!whole) painter.setClipping(true);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF stageOnDevice = plan.stageToDevice.mapRect(QRectF(0, 0, kStageWidth, kStageHeight));
    painter.setClipRect(stageOnDevice, whole ? Qt::ReplaceClip : Qt::IntersectClip);
    execute(painter, plan, whole ? nullptr : &area);
    painter.restore();
    drawn_.keep(plan.stamps, surface);
    plan.damage = QRegion();  // the picture now shows this plan
}

void Renderer::plan(Plan& plan, const DisplayObject& object, const QTransform& parentToDevice, double opacity,
                    const ColorTransform& color) {
    if (!object.visible() || object.isMask()) return;
    opacity *= object.alpha() / 100.0;
    if (opacity <= 0) return;
    const QTransform toDevice = object.transform() * parentToDevice;
    const ColorTransform total =
        object.colorTransform().isIdentity() ? color : color.compose(object.colorTransform());

    const QRectF outerVisible = plan.visible;
    const quint64 outerClip = plan.clip;
    const size_t outerRoughClips = plan.roughClips.size();
    int clips = 0;
    if (object.mask()) {
        Step step(Step::Kind::ClipPath);
        step.clip = plan.stageToDevice.map(object.maskShapeOnStage());
        step.rect = step.clip.boundingRect();
        step.clipHash = hashPath(0, step.clip);
        plan.visible &= step.rect;
        plan.clip = qHashMulti(plan.clip, step.clipHash);
        plan.roughClips.push_back(plan.steps.size());
        plan.steps.push_back(std::move(step));
        ++clips;
    }
    if (!object.clipRect().isNull()) {
        Step step(Step::Kind::ClipRect);
        step.toDevice = toDevice;
        step.rect = object.clipRect();
        const QRectF onDevice = toDevice.mapRect(step.rect);
        const bool axisAligned = isAxisAligned(toDevice);
        step.cutsNothing = axisAligned && !plan.visible.isEmpty() &&
                           wholePixelsIn(onDevice).contains(plan.visible.toAlignedRect());
        plan.visible &= onDevice;
        plan.clip = hashClipRect(plan.clip, toDevice, step.rect);
        if (!axisAligned) plan.roughClips.push_back(plan.steps.size());
        plan.steps.push_back(std::move(step));
        ++clips;
    }
    if (!object.filters().empty() || object.cachedAsPicture())
        planFiltered(plan, object, toDevice, opacity, total);
    else
        planContent(plan, object, toDevice, opacity, total);
    for (int i = 0; i < clips; ++i) plan.steps.emplace_back(Step::Kind::Restore);
    plan.roughClips.resize(outerRoughClips);
    plan.visible = outerVisible;
    plan.clip = outerClip;
}

void Renderer::planContent(Plan& plan, const DisplayObject& object, const QTransform& toDevice,
                           double opacity, const ColorTransform& color) {
    if (plan.visible.isEmpty()) return;
    // An object without content of its own (a plain container) draws nothing itself.
    const QRectF own = object.contentBounds();
    if (!own.isEmpty()) {
        const QRectF area = toDevice.mapRect(own);
        if (area.intersects(plan.visible)) {
            plan.add(Step::Kind::Paint, object, toDevice, opacity, color, object.paintedRevision(), area,
                     kEdgeMargin);
            if (opacity >= 1 && color.isIdentity()) plan.coverOpaque(object.opaqueArea(), toDevice);
        }
    }
    for (DisplayObject* child : object.children()) Renderer::plan(plan, *child, toDevice, opacity, color);
}

void Renderer::planFiltered(Plan& plan, const DisplayObject& object, const QTransform& toDevice,
                            double opacity, const ColorTransform& color) {
    if (plan.visible.isEmpty()) return;
    const double margin = filterMargin(object.filters()) * plan.scale;
    const QRectF whole = toDevice.mapRect(object.subtreeBounds()).adjusted(-margin, -margin, margin, margin);
    const QRectF area = whole & plan.visible.adjusted(-margin, -margin, margin, margin);
    // A kept picture lands within a pixel of where a fresh one would; the picture's own pixels are
    // whole, so its edges need no more.
    plan.add(Step::Kind::Picture, object, toDevice, opacity, color, object.revision(), area, kEdgeMargin);
}

void Renderer::execute(QPainter& painter, const Plan& plan, const QRegion* area) {
    for (const Step& step : plan.steps) {
        switch (step.kind) {
            case Step::Kind::ClipPath:
                painter.save();
                // Where the area being redrawn misses the clip, nothing under it is drawn (every step
                // there lies inside the clip's bounds): the shape need not be made.
                if (area && !area->intersects(step.rect.toAlignedRect())) break;
                painter.resetTransform();
                painter.setClipPath(step.clip, Qt::IntersectClip);
                break;
            case Step::Kind::ClipRect:
                painter.save();
                if (step.cutsNothing) break;
                painter.setTransform(step.toDevice);
                painter.setClipRect(step.rect, Qt::IntersectClip);
                painter.resetTransform();
                break;
            case Step::Kind::Restore:
                painter.restore();
                break;
            case Step::Kind::Paint: {
                const DrawnStamp& stamp = plan.stampOf(step);
                if (step.hidden || (area && !area->intersects(stamp.bounds))) break;
                const bool partly = !step.showing.isEmpty();
                if (partly && area && !area->intersects(step.showing)) break;
                if (partly) {
                    painter.save();
                    painter.resetTransform();
                    painter.setClipRegion(step.showing, Qt::IntersectClip);
                }
                painter.setTransform(stamp.toDevice);
                painter.setOpacity(stamp.opacity);
                step.object->paint(painter, PaintContext{stamp.color, plan.scale, stamp.visible});
                if (partly) painter.restore();
                break;
            }
            case Step::Kind::Picture:
                if (step.hidden || (area && !area->intersects(plan.stampOf(step).bounds))) break;
                drawFiltered(painter, plan, step, area);
                break;
        }
    }
}

void Renderer::hideCovered(Plan& plan) {
    QRegion later;  // what the steps after this one paint fully opaque
    for (auto it = plan.steps.rbegin(); it != plan.steps.rend(); ++it) {
        Step& step = *it;
        if (step.kind != Step::Kind::Paint && step.kind != Step::Kind::Picture) continue;
        const DrawnStamp& stamp = plan.stampOf(step);
        const QRect& bounds = stamp.bounds;
        // A kept picture's ink can lie wholly under what comes after it where its box does not: art
        // inside the scope's round window whose box's corners reach past the window's edge.
        if (!stamp.painted.isEmpty() && later.boundingRect().contains(stamp.painted.boundingRect()) &&
            (stamp.painted - later).isEmpty()) {
            step.hidden = true;
            continue;
        }
        if (!later.isEmpty() && bounds.intersects(later.boundingRect())) {
            const QRegion showing = QRegion(bounds) - later;
            if (showing.isEmpty())
                step.hidden = true;
            else if (!step.covers.isEmpty() && showing != QRegion(bounds))
                step.showing = showing;
        }
        later += step.covers;
    }
}

const Renderer::CachedPicture* Renderer::keptPicture(const DisplayObject& object,
                                                     const DrawnStamp& stamp) const {
    if (!keepsPicture(object)) return nullptr;
    auto it = cache_.find(&object);
    // A picture whose object is gone may still be held (until the next frame is drawn), under an
    // address a new object now has.
    if (it == cache_.end() || it->second.owner.expired()) return nullptr;
    const CachedPicture& kept = it->second;
    const QTransform& toDevice = stamp.toDevice;
    const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
    const bool fits = kept.revision == object.revision() && kept.linear == linear &&
                      kept.color == stamp.color &&
                      (!kept.clamped || (kept.placement == toDevice && kept.visible == stamp.visible));
    return fits ? &kept : nullptr;
}

void Renderer::notePaintedAreas(Plan& plan) const {
    for (const Step& step : plan.steps) {
        if (step.kind != Step::Kind::Picture) continue;
        DrawnStamp& stamp = (*plan.stamps)[step.stamp];
        const CachedPicture* kept = keptPicture(*step.object, stamp);
        if (!kept || kept->painted.isEmpty()) continue;
        const QPointF topLeft = kept->offset + QPointF(stamp.toDevice.dx(), stamp.toDevice.dy());
        stamp.painted = kept->painted.translated(qRound(topLeft.x()), qRound(topLeft.y())) & stamp.bounds;
    }
}

void Renderer::drawFiltered(QPainter& painter, const Plan& plan, const Step& step, const QRegion* area) {
    const DisplayObject& object = *step.object;
    const DrawnStamp& stamp = plan.stampOf(step);
    const QTransform& toDevice = stamp.toDevice;
    painter.resetTransform();
    painter.setOpacity(stamp.opacity);
    if (const CachedPicture* cached = keptPicture(object, stamp)) {
        // Whole device pixels: a cached picture moved by a fraction would blur.
        const QPointF topLeft = cached->offset + QPointF(toDevice.dx(), toDevice.dy());
        const QPoint origin(static_cast<int>(std::round(topLeft.x())),
                            static_cast<int>(std::round(topLeft.y())));
        for (const CachedPicture::Piece& piece : cached->pieces) {
            const QPoint at = origin + piece.at;
            if (area && !area->intersects(QRect(at, piece.pixels.size()))) continue;
            painter.drawImage(at, piece.pixels);
        }
        return;
    }
    bool clamped = false;
    QPointF topLeft;
    const QImage picture = filteredPicture(plan, step, topLeft, clamped);
    if (keepsPicture(object)) {
        const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
        const std::vector<QRect> bands = paintedBands(picture);
        QRegion painted;
        for (const QRect& band : bands) painted += band;
        cache_[&object] = CachedPicture{object.weak_from_this(),
                                        object.revision(),
                                        linear,
                                        toDevice,
                                        clamped,
                                        stamp.visible,
                                        stamp.color,
                                        inkedPieces(picture, bands),
                                        topLeft - QPointF(toDevice.dx(), toDevice.dy()),
                                        painted};
    }
    if (picture.isNull()) return;
    painter.drawImage(QPointF(std::round(topLeft.x()), std::round(topLeft.y())), picture);
}

// The pieces of `picture` that hold its ink: runs of bands joined while they waste little room.
// Drawn at their places they give the same pixels as the whole picture, whose transparent pixels
// change nothing.
std::vector<Renderer::CachedPicture::Piece> Renderer::inkedPieces(const QImage& picture,
                                                                  const std::vector<QRect>& bands) {
    std::vector<CachedPicture::Piece> pieces;
    QRect run;
    qint64 ink = 0;
    auto keep = [&] {
        if (run.isEmpty()) return;
        pieces.push_back({run.topLeft(), areaOf(run) * 8 >= areaOf(picture.rect()) * kReadInPlaceEighths
                                             ? pixelsInPlace(picture, run)
                                             : picture.copy(run)});
        run = QRect();
        ink = 0;
    };
    for (const QRect& band : bands) {
        if (band.isEmpty()) {
            keep();
            continue;
        }
        const QRect joined = run.isEmpty() ? band : run.united(band);
        if (!run.isEmpty() && areaOf(joined) * 8 > (ink + areaOf(band)) * kPieceWasteEighths) {
            keep();
            run = band;
        } else {
            run = joined;
        }
        ink += areaOf(band);
    }
    keep();
    return pieces;
}

qint64 Renderer::keptBytes() const {
    qint64 bytes = 0;
    for (const auto& entry : cache_)
        for (const CachedPicture::Piece& piece : entry.second.pieces) bytes += piece.pixels.sizeInBytes();
    return bytes;
}

QImage Renderer::filteredPicture(const Plan& outer, const Step& step, QPointF& topLeft, bool& clamped) {
    const DisplayObject& object = *step.object;
    const DrawnStamp& stamp = outer.stampOf(step);
    const QTransform& toDevice = stamp.toDevice;
    const double scale = outer.scale;
    const double margin = filterMargin(object.filters()) * scale;
    const QRectF whole = toDevice.mapRect(object.subtreeBounds()).adjusted(-margin, -margin, margin, margin);
    // Never more than can be seen through the masks on the way down, plus what the filters pull in
    // from beside it; unfiltered static art is kept whole, so it need not be drawn again as it moves.
    QRectF area =
        object.filters().empty() ? whole : whole & stamp.visible.adjusted(-margin, -margin, margin, margin);
    // A kept picture cut to what shows is made and filtered again whenever the view moves (the lamp's
    // glow in a moving scope); where the whole is not much larger, it is kept whole instead.
    if (keepsPicture(object) && areaOf(whole) <= kKeptWholeWithin * areaOf(area)) area = whole;
    clamped = area != whole;
    if (area.isEmpty()) return {};
    const QRect pixels = area.toAlignedRect();
    topLeft = pixels.topLeft();
    QImage picture(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // A kept picture is drawn from once made: the copies made for it go before its filters run.
        std::optional<picture_cache::ForKeptPicture> forKept;
        if (keepsPicture(object)) forKept.emplace();
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QTransform shift = QTransform::fromTranslate(-pixels.left(), -pixels.top());
        Plan inner;
        inner.stageToDevice = outer.stageToDevice * shift;
        inner.scale = scale;
        inner.visible = QRectF(QPointF(0, 0), QSizeF(pixels.size()));
        planContent(inner, object, toDevice * shift, 1.0, stamp.color);
        execute(painter, inner, nullptr);
    }
    applyFilters(picture, object.filters(), scale);
    return picture;
}

}  // namespace valdorn
