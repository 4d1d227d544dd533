#!/usr/bin/env bash
# Fresh Debian 12: installs what is missing, builds everything and runs the whole test suite,
# then the same tests again under AddressSanitizer + UndefinedBehaviorSanitizer. Unformatted C++ fails it first.
# Last, the play command on a fresh clone and the Debian package, each started to the access gate.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
# The real-window tests again, several runs in a row: a window placed in a race with the window
# manager lands right in some runs and wrong in others.
ctest --preset dev -j "$jobs" -R 'RealWindowsEndToEndTest[.]passwordBriefing' --repeat until-fail:5
ctest --preset dev -j "$jobs" -R 'RealWindowsPlayedTest[.]playingToTheFinalScreen' --repeat until-fail:2
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
bash scripts/check-install.sh
bash scripts/fuzz.sh --runs 20000  # the seeds, then the same 20,000 inputs per reader every run (skipped without clang)
