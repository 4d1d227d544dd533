/*
 * Derives everything a pigeon shows from its current frame number. The constructor builds a
 * perched picture and a flying clip holding two wing pictures; its frame handler then picks what
 * is visible and places and fades the flying clip from the flight table. startFlight only moves
 * the clip to frame 2 and lets it play until the last frame's action stops it. No separate flight
 * state exists that could fall out of step with the frame.
 */
#include "hunt/Pigeon.h"

#include <array>

#include "hunt/PigeonArt.h"

namespace valdorn {
namespace {

// Applies to the flying clip's pictures only. The table's positions are set on that clip in its
// parent's units, so changing this value resizes the bird but leaves its path alone.
constexpr double kFlyingScale = 80.75;  // percent; mirrored horizontally
constexpr int kWingBeatFrames = 6;      // frames 1 to 3 of the beat wings up, 4 to 6 wings down

// One entry for each frame between the perched and the gone one, so the length must stay
// kPigeonFrames - 2 = 69. The bird dips first (y grows downwards) and then climbs away to the
// left. The first 44 entries are opaque; the fade starts at index 44, frame 46, with 246 and
// reaches 0 at index 68, frame 70.
constexpr std::array<FlightPoint, 69> kFlight{{
    {.x = 2.3, .y = -5.3, .opacity256 = 256},          {.x = -64.55, .y = 91.55, .opacity256 = 256},
    {.x = -167.25, .y = 149.85, .opacity256 = 256},    {.x = -288.45, .y = 163.25, .opacity256 = 256},
    {.x = -410.4, .y = 164.75, .opacity256 = 256},     {.x = -528.15, .y = 154.6, .opacity256 = 256},
    {.x = -641.65, .y = 121.4, .opacity256 = 256},     {.x = -742.2, .y = 57.95, .opacity256 = 256},
    {.x = -818.55, .y = -34.15, .opacity256 = 256},    {.x = -868.15, .y = -143.8, .opacity256 = 256},
    {.x = -897.65, .y = -261, .opacity256 = 256},      {.x = -913.9, .y = -380.25, .opacity256 = 256},
    {.x = -922.7, .y = -500.8, .opacity256 = 256},     {.x = -928.2, .y = -622.4, .opacity256 = 256},
    {.x = -933.65, .y = -742.6, .opacity256 = 256},    {.x = -943.05, .y = -860.45, .opacity256 = 256},
    {.x = -961.5, .y = -976.85, .opacity256 = 256},    {.x = -996.95, .y = -1089.5, .opacity256 = 256},
    {.x = -1061.8, .y = -1188.15, .opacity256 = 256},  {.x = -1161.35, .y = -1253.05, .opacity256 = 256},
    {.x = -1279.55, .y = -1276.45, .opacity256 = 256}, {.x = -1400.6, .y = -1267.55, .opacity256 = 256},
    {.x = -1519.3, .y = -1235.55, .opacity256 = 256},  {.x = -1632.7, .y = -1192.05, .opacity256 = 256},
    {.x = -1742.2, .y = -1141.85, .opacity256 = 256},  {.x = -1849.65, .y = -1087, .opacity256 = 256},
    {.x = -1955.35, .y = -1029.1, .opacity256 = 256},  {.x = -2060.2, .y = -968.75, .opacity256 = 256},
    {.x = -2166.7, .y = -905.4, .opacity256 = 256},    {.x = -2274.5, .y = -840.3, .opacity256 = 256},
    {.x = -2377.8, .y = -777.85, .opacity256 = 256},   {.x = -2478.75, .y = -717.85, .opacity256 = 256},
    {.x = -2581.1, .y = -659.8, .opacity256 = 256},    {.x = -2686.3, .y = -607.2, .opacity256 = 256},
    {.x = -2798.5, .y = -576.85, .opacity256 = 256},   {.x = -2916.8, .y = -594.4, .opacity256 = 256},
    {.x = -3028.3, .y = -639.3, .opacity256 = 256},    {.x = -3129.95, .y = -703.75, .opacity256 = 256},
    {.x = -3222.5, .y = -781.45, .opacity256 = 256},   {.x = -3306.75, .y = -867.4, .opacity256 = 256},
    {.x = -3384.85, .y = -959.55, .opacity256 = 256},  {.x = -3457.7, .y = -1055.55, .opacity256 = 256},
    {.x = -3526.15, .y = -1154.25, .opacity256 = 256}, {.x = -3591.25, .y = -1255.2, .opacity256 = 256},
    {.x = -3617.6, .y = -1297.8, .opacity256 = 246},   {.x = -3643.6, .y = -1340.8, .opacity256 = 236},
    {.x = -3669.15, .y = -1383.9, .opacity256 = 225},  {.x = -3694.4, .y = -1427.2, .opacity256 = 215},
    {.x = -3719.65, .y = -1471.35, .opacity256 = 205}, {.x = -3744.8, .y = -1515.95, .opacity256 = 195},
    {.x = -3769.5, .y = -1560.4, .opacity256 = 184},   {.x = -3793.9, .y = -1604.75, .opacity256 = 174},
    {.x = -3818.05, .y = -1649.05, .opacity256 = 164}, {.x = -3842, .y = -1693.25, .opacity256 = 154},
    {.x = -3865.7, .y = -1737.4, .opacity256 = 143},   {.x = -3889.65, .y = -1782.25, .opacity256 = 133},
    {.x = -3913.85, .y = -1827.75, .opacity256 = 123}, {.x = -3937.7, .y = -1872.7, .opacity256 = 113},
    {.x = -3961.35, .y = -1917.2, .opacity256 = 102},  {.x = -3984.55, .y = -1960.75, .opacity256 = 92},
    {.x = -4007.7, .y = -2003.95, .opacity256 = 82},   {.x = -4031.1, .y = -2047.3, .opacity256 = 72},
    {.x = -4054.75, .y = -2090.75, .opacity256 = 61},  {.x = -4078.5, .y = -2133.8, .opacity256 = 51},
    {.x = -4102.45, .y = -2176.5, .opacity256 = 41},   {.x = -4126.8, .y = -2219.1, .opacity256 = 31},
    {.x = -4151.65, .y = -2261.55, .opacity256 = 20},  {.x = -4177.15, .y = -2303.85, .opacity256 = 10},
    {.x = -4203.5, .y = -2345.95, .opacity256 = 0},
}};

}  // namespace

const FlightPoint& flightPoint(int frame) {
    // Frame 2 gives index 0 and frame 70 index 68. Other frames make at() throw std::out_of_range;
    // frame 1 does too, as its -1 turns into a huge unsigned index.
    return kFlight.at(static_cast<size_t>(frame - 2));
}

Pigeon::Pigeon() : Clip(kPigeonFrames) {
    auto perched = add(makePerchedPigeon());
    auto flying = add(std::make_shared<Clip>());
    flying->setScale(-kFlyingScale, kFlyingScale);
    auto wingsUp = flying->add(makeFlyingPigeon(true));
    auto wingsDown = flying->add(makeFlyingPigeon(false));
    // The handler keeps plain pointers to the children, so they must stay in the clip for as long
    // as it can enter frames.
    onFrameEntered = [perched = perched.get(), flying = flying.get(), up = wingsUp.get(),
                      down = wingsDown.get()](int frame) {
        perched->setVisible(frame == 1);
        // On frame 71 this is false and the perched bird is hidden as well, so nothing of the
        // pigeon is left to see.
        const bool inFlight = frame >= 2 && frame < kPigeonFrames;
        flying->setVisible(inFlight);
        // The table has no entry for frames 1 and 71, so the lookup below must not be reached on
        // them.
        if (!inFlight) return;
        const FlightPoint& point = flightPoint(frame);
        flying->setPosition(point.x, point.y);
        // From 256ths to percent: 256 gives 100, and 123 gives about 48.
        flying->setAlpha(point.opacity256 * 100.0 / 256);
        // Counted from the first flying frame: frames 2, 3 and 4 have the wings up, 5, 6 and 7
        // down, and frame 8 starts the next beat.
        const bool raised = (frame - 2) % kWingBeatFrames < kWingBeatFrames / 2;
        up->setVisible(raised);
        down->setVisible(!raised);
    };
    // The actions on the two end frames hold the bird perched until startFlight, and hold it on
    // frame 71 afterwards, which is what gone() tests.
    setFrameAction(1, [this] { stop(); });
    setFrameAction(kPigeonFrames, [this] { stop(); });
    // Called by hand so that the new pigeon shows only the perched picture at once, without
    // waiting for a frame to be entered. The handler must already be set at this point.
    onFrameEntered(1);
    stop();
}

void Pigeon::startFlight() {
    // Called later in the flight, or after it, this sends the bird back to the start of the path.
    gotoAndPlay(2);
}

}  // namespace valdorn
