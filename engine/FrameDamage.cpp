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

// `damage` as at most one rectangle per band of rows: from the band's leftmost damaged pixel to its
// rightmost, and from its topmost damaged row to its lowest. Damage scattered across the stage costs
// a little more drawing than the pieces; far less than one box around them all.
QRegion gatheredInBands(const QRegion& damage, int height) {
    struct Band {
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    };
    std::vector<Band> bands(static_cast<size_t>(height / kBandRows + 1));
    for (const QRect& r : damage) {
        for (int band = r.top() / kBandRows; band <= r.bottom() / kBandRows; ++band) {
            Band& b = bands[static_cast<size_t>(band)];
            b.left = std::min(b.left, r.left());
            b.right = std::max(b.right, r.right());
            b.top = std::min(b.top, std::max(r.top(), band * kBandRows));
            b.bottom = std::max(b.bottom, std::min(r.bottom(), band * kBandRows + kBandRows - 1));
        }
    }
    QRegion gathered;
    for (const Band& b : bands)
        if (b.right >= b.left) gathered += QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
    return gathered;
}

}  // namespace

QRegion FrameDamage::compare(const std::vector<DrawnStamp>& now, QSize size) const {
    const QRect whole(QPoint(0, 0), size);
    if (size != size_ || !last_) return whole;
    QRegion damage;
    // Most frames draw the same objects in the same order as the last: walk both lists side by side
    // while they do, and look the rest up by object.
    const std::vector<DrawnStamp>& before = *last_;
    size_t same = 0;
    for (; same < now.size() && same < before.size() && now[same].object == before[same].object; ++same) {
        if (now[same] == before[same]) continue;
        damage += before[same].touched();
        damage += now[same].touched();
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
            damage += old.touched();
        }
        damage += stamp.touched();
    }
    for (const auto& [object, gone] : last) damage += gone->touched();
    damage &= whole;
    if (damage.rectCount() > kMaxRects) return gatheredInBands(damage, size.height());
    return damage;
}

void FrameDamage::keep(std::shared_ptr<const std::vector<DrawnStamp>> now, QSize size) {
    last_ = std::move(now);
    size_ = size;
}

}  // namespace valdorn
