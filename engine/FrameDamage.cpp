#include "engine/FrameDamage.h"

#include <unordered_map>

namespace valdorn {
namespace {

// Past this many rectangles one box around them clips and flushes faster than the pieces.
constexpr int kMaxRects = 24;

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
        damage += before[same].bounds;
        damage += now[same].bounds;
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
            damage += old.bounds;
        }
        damage += stamp.bounds;
    }
    for (const auto& [object, gone] : last) damage += gone->bounds;
    damage &= whole;
    if (damage.rectCount() > kMaxRects) return damage.boundingRect();
    return damage;
}

void FrameDamage::keep(std::shared_ptr<const std::vector<DrawnStamp>> now, QSize size) {
    last_ = std::move(now);
    size_ = size;
}

}  // namespace valdorn
