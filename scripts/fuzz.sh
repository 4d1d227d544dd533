#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, `fuzz` preset, clang) and runs each for SECONDS (default 60)
# from its committed seed corpus, with leak detection on. New inputs the fuzzer finds go to
# build/fuzz/corpus/<target>/, a crash to build/fuzz/crash-<target>-*; a crash, leak or broken promise
# fails the script. Skipped, with the reason, where clang's libFuzzer is not installed.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]    targets: container movie properties items
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(container movie properties items)

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: skipped: clang++ with libFuzzer is not installed (scripts/install-deps.sh installs it)"
  exit 0
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  log=build/fuzz/fuzz-$target.log
  mkdir -p "$corpus"
  status=0
  # The items go through libraries built without frame pointers: only whole stacks show where a
  # leak comes from (the suppressions name library functions); costly elsewhere, cheap next to decoding.
  unwind=""
  [ "$target" = items ] && unwind=":fast_unwind_on_malloc=0"
  ASAN_OPTIONS="$ASAN_OPTIONS$unwind" ./build/fuzz/fuzz/fuzz-"$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/crash-"$target"- "$corpus" fuzz/corpus/"$target" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  echo "fuzz-$target: ${runs:-?} runs in ${seconds} s, peak ${peak:-?} MB, corpus $(ls "$corpus" | wc -l) new inputs, exit $status"
  if [ "$status" -ne 0 ]; then
    grep -E "ERROR|broken promise|SUMMARY|Test unit written" "$log" | head -20 >&2
    exit "$status"
  fi
done
