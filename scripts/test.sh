#!/usr/bin/env bash
# Fresh Debian 12: installs what is missing, builds everything and runs the whole test suite,
# then the same tests again under AddressSanitizer + UndefinedBehaviorSanitizer. Unformatted C++ fails it first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
bash scripts/fuzz.sh 45  # a short libFuzzer run of every reader (skipped without clang)
