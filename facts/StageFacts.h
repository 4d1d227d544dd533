#pragma once
// What every layer agrees on about the stage, down to the container, which records the stage size,
// the frame rate and the frame count in its movie's header: the stage's size, the tick rate, the
// screens of the timeline and the key codes the game knows. Plain constants without Qt, so that the
// lowest layers can share them.

namespace valdorn {

inline constexpr double kStageWidth = 700;   // px
inline constexpr double kStageHeight = 550;  // px

// The game advances in whole ticks of 1 / kTicksPerSecond s; the movie plays that many frames a second.
inline constexpr int kTicksPerSecond = 30;

// The timeline's screens, 0 to kFinalScreen; reaching the final screen completes the game.
inline constexpr int kScreenCount = 16;
inline constexpr int kFinalScreen = kScreenCount - 1;

// Key codes as the game sees them: the ASCII code of a printable key, and these for the others.
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;

}  // namespace valdorn
