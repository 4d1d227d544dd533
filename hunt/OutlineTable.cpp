/*
 * Packs each path into flat arrays of coordinates and type bytes, and rebuilds a QPainterPath on
 * request. Neighbouring places with equal outlines share one block, so the address of a block
 * serves as a quick identity for comparing, for counting memory and for finding recently built
 * paths.
 */
#include "hunt/OutlineTable.h"

#include <algorithm>
#include <unordered_set>

namespace valdorn {

OutlineTable::Elements::Elements(int elements)
    : count(elements),
      xy(std::make_unique<float[]>(2 * size_t(elements))),
      types(std::make_unique<quint8[]>(size_t(elements))) {}

bool OutlineTable::Elements::operator==(const Elements& other) const {
    // The count is compared first, which keeps the reads of the other arrays in bounds.
    return count == other.count && std::equal(xy.get(), xy.get() + 2 * count, other.xy.get()) &&
           std::equal(types.get(), types.get() + count, other.types.get());
}

OutlineTable::OutlineTable(size_t count) : places_(count) {}

void OutlineTable::store(size_t place, const QPainterPath& path) {
    const int count = path.elementCount();
    auto elements = std::make_shared<Elements>(count);
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        elements->xy[2 * size_t(i)] = static_cast<float>(e.x);
        elements->xy[2 * size_t(i) + 1] = static_cast<float>(e.y);
        elements->types[size_t(i)] = static_cast<quint8>(e.type);
    }
    // A path built from what the place held goes with it: a new outline may come to the same address.
    if (const Elements* before = places_[place].get())
        for (Built& built : built_)
            if (built.elements == before) built = Built();
    // At place 0, `place - 1` wraps to the largest size_t and fails the bounds test. Only direct
    // neighbours are compared, so equal outlines further apart keep separate blocks.
    for (const size_t beside : {place - 1, place + 1}) {
        if (beside >= places_.size() || !places_[beside]) continue;
        if (*places_[beside] == *elements) {
            places_[place] = places_[beside];
            return;
        }
    }
    places_[place] = std::move(elements);
}

QPainterPath OutlineTable::path(size_t place) const {
    const Elements* elements = places_[place].get();
    if (!elements || elements->count == 0) return {};
    // Matching by address means places that share a block also share its built path.
    for (const Built& built : built_)
        if (built.elements == elements) return built.path;
    QPainterPath path;
    // QPainterPath starts with the odd-even rule, which could leave holes where parts of an
    // outline overlap.
    path.setFillRule(Qt::WindingFill);
    path.reserve(elements->count);
    const float* xy = elements->xy.get();
    auto at = [xy](int i) { return QPointF(xy[2 * i], xy[2 * i + 1]); };
    for (int i = 0; i < elements->count; ++i) {
        switch (elements->types[size_t(i)]) {
            case QPainterPath::MoveToElement:
                path.moveTo(at(i));
                break;
            case QPainterPath::LineToElement:
                path.lineTo(at(i));
                break;
            case QPainterPath::CurveToElement:
                // A curve's two control points and its end follow as one.
                if (i + 2 < elements->count) path.cubicTo(at(i), at(i + 1), at(i + 2));
                // Together with the loop's own step this passes three elements: a curve starting
                // at 4 uses 4, 5 and 6, and the next turn reads 7.
                i += 2;
                break;
            default:  // a stray control point: nothing a stored path holds
                break;
        }
    }
    // The slots are reused in turn: after slot 3 comes slot 0, so a fifth build replaces the
    // first.
    built_[nextBuilt_] = {elements, path};
    nextBuilt_ = (nextBuilt_ + 1) % built_.size();
    return path;
}

OutlineElements OutlineTable::elements(size_t place) const {
    const Elements* elements = places_[place].get();
    if (!elements) return {};
    return {elements->xy.get(), elements->types.get(), elements->count};
}

bool OutlineTable::isEmpty(size_t place) const {
    return !places_[place] || places_[place]->count == 0;
}

bool OutlineTable::same(size_t a, size_t b) const {
    const Elements* p = places_[a].get();
    const Elements* q = places_[b].get();
    if (p == q) return true;
    // A place never stored and one holding an empty path count as the same.
    if (!p || !q) return (p ? p->count : 0) == 0 && (q ? q->count : 0) == 0;
    return *p == *q;
}

qint64 OutlineTable::bytes() const {
    std::unordered_set<const Elements*> counted;
    qint64 bytes = 0;
    // An element takes 9 bytes: two 4-byte floats and a type byte. Ten elements shared by two
    // places add 90, not 180.
    for (const auto& elements : places_)
        if (elements && counted.insert(elements.get()).second) bytes += qint64(elements->count) * 9;
    return bytes;
}

}  // namespace valdorn
