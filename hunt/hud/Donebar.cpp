/*
 * Builds a stopped clip with one icon per slot, whose frame callback works out each icon's
 * visibility from the frame number alone.
 */
#include "hunt/hud/Donebar.h"

#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "hunt/hud/FigureIcon.h"

namespace valdorn {

std::shared_ptr<Clip> makeDonebar(double x) {
    auto bar = std::make_shared<Clip>(kDonebarFrames);
    bar->setName(obj::kDonebar);
    bar->setPosition(x, kDonebarY);
    bar->stop();
    for (int slot = 1; slot <= kDonebarSlots; ++slot) {
        auto icon = makeFigureIcon();
        const QRectF area = donebarSlot(slot);
        icon->setPosition(area.topLeft());
        // The scale is in percent: 100 * 35.95 / 36 is about 99.86.
        icon->setScale(100 * kDonebarIconSize / kFigureIconSize);
        // The slot number doubles as the depth by which the callback finds the icon.
        bar->add(icon, slot);
    }
    // Static vector art: drawn once per size and blitted after.
    bar->setCachedAsPicture(true);
    Clip* self = bar.get();
    bar->onFrameEntered = [self](int frame) {
        // Frame 4 leaves slots 1 to 11 - 4 = 7 visible.
        for (int slot = 1; slot <= kDonebarSlots; ++slot)
            if (auto icon = self->childAtDepth(slot)) icon->setVisible(slot <= kDonebarFrames - frame);
    };
    return bar;
}

}  // namespace valdorn
