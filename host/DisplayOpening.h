#pragma once
// Opening the display without a core dump. Qt ends the program with abort() when no platform plugin
// can open a display (no X server, no Wayland compositor, a session reached over ssh without X
// forwarding). While one of these objects lives (around the application's construction), that fatal
// message becomes one clear line on stderr and exit code 1. Qt's other messages meanwhile are held
// back, so a missing display reads as that line alone, and passed on when the object goes.

#include <QString>

namespace valdorn {

class DisplayOpening {
  public:
    // `failureLine`: what to print when the display cannot be opened. One instance at a time.
    explicit DisplayOpening(const QString& failureLine);
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;
};

}  // namespace valdorn
