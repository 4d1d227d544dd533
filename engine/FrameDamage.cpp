#include "engine/FrameDamage.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

namespace valdorn {
namespace {

// Past this many rectangles fewer, larger ones clip and flush faster than the pieces.
constexpr int kMaxRects = 24;
// The height of the bands a damage of too many pieces is gathered into.
constexpr int kBandRows = 32;

// Damaged pieces of one band of rows further apart than this stay apart: the stage between them
// would cost more to draw than the rectangle more costs.
constexpr int kBandGap = 64;

// `damage` as a few rectangles per band of rows: the band's damaged pieces joined from left to right
// where they lie close, each from its topmost damaged row to its lowest. Damage scattered across the
// stage costs a little more drawing than the pieces; far less than one box around them all.
QRegion gatheredInBands(const QRegion& damage, int height) {
    struct Piece {
        int left, right, top, bottom;
    };
    std::vector<std::vector<Piece>> bands(static_cast<size_t>(height / kBandRows + 1));
    for (const QRect& r : damage)
        for (int band = r.top() / kBandRows; band <= r.bottom() / kBandRows; ++band)
            bands[static_cast<size_t>(band)].push_back(
                {r.left(), r.right(), std::max(r.top(), band * kBandRows),
                 std::min(r.bottom(), band * kBandRows + kBandRows - 1)});
    QRegion gathered;
    for (std::vector<Piece>& pieces : bands) {
        if (pieces.empty()) continue;
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& a, const Piece& b) { return a.left < b.left; });
        Piece joined = pieces.front();
        auto emit = [&] {
            gathered += QRect(QPoint(joined.left, joined.top), QPoint(joined.right, joined.bottom));
        };
        for (const Piece& piece : pieces) {
            if (piece.left > joined.right + kBandGap) {
                emit();
                joined = piece;
                continue;
            }
            joined.right = std::max(joined.right, piece.right);
            joined.top = std::min(joined.top, piece.top);
            joined.bottom = std::max(joined.bottom, piece.bottom);
        }
        emit();
    }
    return gathered;
}

// The union of `pieces`, joined in pairs, then pairs of pairs: each join costs about what its two
// sides hold, where adding piece after piece to one growing region costs what it already holds, each time.
QRegion unionOf(std::vector<QRegion>& pieces) {
    if (pieces.empty()) return {};
    for (size_t step = 1; step < pieces.size(); step *= 2)
        for (size_t i = 0; i + step < pieces.size(); i += 2 * step) pieces[i] |= pieces[i + step];
    return pieces.front();
}

}  // namespace

QRegion FrameDamage::compare(const std::vector<DrawnStamp>& now, QSize size) const {
    const QRect whole(QPoint(0, 0), size);
    if (size != size_ || !last_) return whole;
    std::vector<QRegion> damaged;
    // Most frames draw the same objects in the same order as the last: walk both lists side by side
    // while they do, and look the rest up by object.
    const std::vector<DrawnStamp>& before = *last_;
    size_t same = 0;
    for (; same < now.size() && same < before.size() && now[same].object == before[same].object; ++same) {
        if (now[same] == before[same]) continue;
        damaged.push_back(before[same].touched());
        damaged.push_back(now[same].touched());
    }
    std::unordered_map<quint64, const DrawnStamp*> last;
    last.reserve(before.size() - same);
    for (size_t i = same; i < before.size(); ++i) last.emplace(before[i].object, &before[i]);
    for (size_t i = same; i < now.size(); ++i) {
        const DrawnStamp& stamp = now[i];
        auto it = last.find(stamp.object);
        if (it != last.end()) {
            const DrawnStamp& old = *it->second;
            last.erase(it);
            if (old == stamp) continue;
            damaged.push_back(old.touched());
        }
        damaged.push_back(stamp.touched());
    }
    for (const auto& [object, gone] : last) damaged.push_back(gone->touched());
    const QRegion damage = unionOf(damaged) & whole;
    if (damage.rectCount() > kMaxRects) return gatheredInBands(damage, size.height());
    return damage;
}

void FrameDamage::keep(std::shared_ptr<const std::vector<DrawnStamp>> now, QSize size) {
    last_ = std::move(now);
    size_ = size;
}

}  // namespace valdorn
