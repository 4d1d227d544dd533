#pragma once
// Waiting for the display server to catch up with the program.

namespace valdorn::display {

// Returns once the X server has carried out every request the program has sent it so far, drawing
// into windows included. Does nothing off X11.
void waitUntilCarriedOut();

}  // namespace valdorn::display
