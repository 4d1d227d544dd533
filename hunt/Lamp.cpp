/*
 * Builds a lamp clip from two blurred shapes and, as each frame is entered, sets the glow's
 * visibility and opacity from a short table of frame ranges.
 */
#include "hunt/Lamp.h"

#include "engine/VectorShape.h"

namespace valdorn {
namespace {

const QColor kLight(0xff, 0xee, 0x66);
constexpr double kDotDiameter = 11;                        // units
constexpr QRectF kGlow{-2.5 - 43.8, 30.5 - 36, 87.6, 72};  // units: centre 2.5 left of and 30.5 below the dot

struct GlowSpan {
    int first, last;  // frames
    double opacity;   // percent
};
constexpr GlowSpan kGlowSpans[] = {{.first = 17, .last = 21, .opacity = 56},
                                   {.first = 22, .last = 24, .opacity = 31},
                                   {.first = 33, .last = 91, .opacity = 70}};

}  // namespace

// A frame outside the ranges gives 0, so the glow is dark up to frame 16, on 25 to 32 and from 92
// to the end; frame 23 gives 31.
double lampGlowOpacity(int frame) {
    for (const GlowSpan& span : kGlowSpans)
        if (frame >= span.first && frame <= span.last) return span.opacity;
    return 0;
}

std::shared_ptr<Clip> makeLamp() {
    auto lamp = std::make_shared<Clip>(kLampFrames);
    QRadialGradient glowFill(kGlow.center(), kGlow.width() / 2);
    glowFill.setColorAt(0, QColor(0xff, 0xdd, 0x44, 200));
    glowFill.setColorAt(1, QColor(0xff, 0xdd, 0x44, 0));
    auto glow = lamp->add(makeShape({fillEllipse(kGlow, glowFill)}));
    glow->setFilters({BlurFilter{12, 12, 1}});
    auto dot = lamp->add(makeShape(
        {fillEllipse(QRectF(-kDotDiameter / 2, -kDotDiameter / 2, kDotDiameter, kDotDiameter), kLight)}));
    dot->setFilters({BlurFilter{10, 10, 1}});
    // The callback keeps a plain pointer, so the glow must stay a child of this lamp while frames
    // run.
    lamp->onFrameEntered = [glow = glow.get()](int frame) {
        const double opacity = lampGlowOpacity(frame);
        glow->setVisible(opacity > 0);
        glow->setAlpha(opacity);
    };
    return lamp;
}

}  // namespace valdorn
