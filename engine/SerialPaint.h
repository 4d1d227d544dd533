#pragma once
// Qt's raster engine hands large fills, blends and picture conversions to the global thread pool
// and waits for them, unless the drawing thread is itself one of the pool's threads. On a machine
// with few cores the hand-off and the wake-ups cost more than the drawing. Running a whole frame as
// one task on the pool makes every fill inside it serial: one frame is one thread's work, and the
// caller waits for it once.

#include <functional>

namespace valdorn {

// Runs `paint` to completion on one thread of the global pool, or directly when the caller already
// is one. `paint` must not touch anything that another thread uses meanwhile; the caller is blocked
// until it returns. An exception thrown by `paint` is thrown again here.
void paintSerially(const std::function<void()>& paint);

}  // namespace valdorn
