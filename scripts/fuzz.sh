#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, `fuzz` preset, clang) and runs each with leak detection on,
# in one of two ways:
#   bash scripts/fuzz.sh --runs N [TARGET...]   replays the committed corpus, then N inputs from seed 1:
#                                               the same inputs every time, so CI fails only on a real fault
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]  open-ended search for SECONDS per target (default 60); new
#                                               inputs it finds are kept in build/fuzz/corpus/<target>/
# targets: container movie properties items. A crash goes to build/fuzz/crash-<target>-*; a crash, leak
# or broken promise fails the script. Skipped, with the reason, where clang's libFuzzer is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=""
seconds=60
if [ "${1:-}" = --runs ]; then
  runs=${2:?--runs needs a number}
  shift 2
elif [ $# -gt 0 ]; then
  seconds=$1
  shift
fi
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
  if [ -n "$runs" ]; then
    # Only the committed seeds go in, and what this run finds is thrown away: nothing carries over.
    corpus=$probe/corpus-$target
    # Qt seeds its hash tables at random; a fixed seed keeps the coverage, and so the inputs, the same.
    export QT_HASH_SEED=0
    budget=(-runs="$runs" -seed=1 -reload=0)
  else
    budget=(-max_total_time="$seconds")
  fi
  mkdir -p "$corpus"
  status=0
  # The items go through libraries built without frame pointers: only whole stacks show where a
  # leak comes from (the suppressions name library functions); costly elsewhere, cheap next to decoding.
  unwind=""
  [ "$target" = items ] && unwind=":fast_unwind_on_malloc=0"
  ASAN_OPTIONS="$ASAN_OPTIONS$unwind" ./build/fuzz/fuzz/fuzz-"$target" "${budget[@]}" -timeout=10 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/crash-"$target"- "$corpus" fuzz/corpus/"$target" \
    >"$log" 2>&1 || status=$?
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  echo "fuzz-$target: ${executed:-?} runs in ${took:-?} s, peak ${peak:-?} MB, $(ls "$corpus" | wc -l) new inputs, exit $status"
  if [ "$status" -ne 0 ]; then
    grep -E "ERROR|broken promise|SUMMARY|Test unit written" "$log" | head -20 >&2
    exit "$status"
  fi
done
