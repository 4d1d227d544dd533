#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy's checks) on every C++ source of ours in the dev build's compile
# database, two files at a time; any finding fails. Run after `cmake --preset dev`:
#   bash scripts/tidy.sh [REGEX]    only the sources whose path matches REGEX
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
# Qt's generated sources (moc, resources) are not ours to tidy; the build makes them first.
cmake --build --preset dev -j "$(nproc)" >/dev/null
files=$(git ls-files '*.cpp' | grep -E "${1:-.}")
# shellcheck disable=SC2086
run-clang-tidy -quiet -p build/dev -j "$(nproc)" $files
