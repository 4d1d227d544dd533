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
    std::unordered_map<quint64, const DrawnStamp*> last;
    last.reserve(last_->size());
    for (const DrawnStamp& stamp : *last_) last.emplace(stamp.object, &stamp);
    QRegion damage;
    for (const DrawnStamp& stamp : now) {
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
