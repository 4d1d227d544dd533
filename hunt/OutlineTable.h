#pragma once
// Outlines stored at single precision: a level keeps every frame's outline of every figure kind it
// shows for as long as it runs, and a QPainterPath takes 24 bytes an element where this takes 9. The
// elements are filled as they are stored; a path is built of them only when one is asked for (a hit
// test, a painter our own fill does not serve), and the last few built are kept.

#include <QPainterPath>
#include <array>
#include <memory>
#include <vector>

#include "engine/OutlineFill.h"

namespace valdorn {

class OutlineTable {
  public:
    // Places 0 to `count` - 1, all empty.
    explicit OutlineTable(size_t count);

    // Stores `path` (winding fill) at `place`; equal to the outline stored beside it, it shares that
    // one's elements (a held pose).
    void store(size_t place, const QPainterPath& path);
    // The stored outline as a path: its elements as stored, by the winding rule.
    [[nodiscard]] QPainterPath path(size_t place) const;
    // The stored elements themselves, to be filled without a path made of them; valid until the
    // place is stored again.
    [[nodiscard]] OutlineElements elements(size_t place) const;
    [[nodiscard]] bool isEmpty(size_t place) const;
    // Whether two places hold exactly the same elements.
    [[nodiscard]] bool same(size_t a, size_t b) const;
    // The stored elements' room, shared ones once.
    [[nodiscard]] qint64 bytes() const;

  private:
    struct Elements {
        explicit Elements(int elements);
        int count;
        std::unique_ptr<float[]> xy;  // x, y of each element
        std::unique_ptr<quint8[]> types;
        bool operator==(const Elements& other) const;
    };
    std::vector<std::shared_ptr<const Elements>> places_;
    struct Built {
        const Elements* elements = nullptr;
        QPainterPath path;
    };
    mutable std::array<Built, 4> built_;  // a tick hit-tests a frame on the stage and in the scope
    mutable size_t nextBuilt_ = 0;
};

}  // namespace valdorn
