#!/usr/bin/env bash
# The real program under Xvfb (1280 x 1024), driven with xdotool through the gate, the briefing, the
# title, the shop and all six levels (the save pre-seeded so every level is open), twice over. Prints
# per screen the CPU use in percent of one core and the resident memory, the peak, and the two
# start-up times (gate painted after start; briefing closed -> game window's first painted frame),
# beside a bare Qt window started and measured the same way in the same run (still, and repainting a
# moving square 30 times a second). Then the median and spread (min..max) of every figure over the runs.
#
# usage: bench/real-program.sh [PROGRAM [RUNS [BUILD_DIR]]]
#   PROGRAM    the game (default: BUILD_DIR/host/valdorn5)
#   BUILD_DIR  where valdorn5-bare-window and valdorn5-xprobe are (default: build/dev)
#   GATE_ONLY=1  each run ends after the gate's figures (a few seconds a run instead of two minutes),
#                for working on the start-up; measured the same way as in a whole run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${3:-$here/build/dev}
program=${1:-$build/host/valdorn5}
runs=${2:-3}
bare=$build/bench/valdorn5-bare-window
probe=$build/bench/valdorn5-xprobe
measureSeconds=${MEASURE_SECONDS:-3}
for tool in Xvfb xdotool dbus-daemon; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 2; }; done
for file in "$program" "$bare" "$probe"; do [ -x "$file" ] || { echo "missing $file" >&2; exit 2; }; done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 4 -screen 0 1280x1024x24 -br -nolisten tcp 4>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
export QT_QPA_PLATFORM=xcb
# A player's desktop has a session bus; without one the program would start its own before the gate.
# Both programs find a private one, as they would on a desktop.
dbus-daemon --session --fork --nopidfile --print-address=5 --print-pid=6 5>"$work/bus" 6>"$work/bus-pid"
pids+=("$(head -1 "$work/bus-pid")")
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")

nowMs() { date +%s%3N; }
clk=$(getconf CLK_TCK)
cpuTicks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rssMiB() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# The kernel's high-water mark (VmHWM) is brought up to date only at some unmaps, so it can stay
# below a peak that was given back with madvise(), as the program gives memory back: the peak is the
# higher of it and the highest resident size sampled every 20 ms while the program runs.
peakMiB() {
  awk -v sampled="$(cat "$work/rss-max-$1" 2>/dev/null || echo 0)" \
    '/^VmHWM/ {kb = $2 > sampled ? $2 : sampled; printf "%.1f", kb / 1024}' "/proc/$1/status"
}
sampleRss() {  # in the background; no process is started per sample
  local pid=$1 max=0 key value rest never
  mkfifo "$work/never-$pid"
  exec {never}<>"$work/never-$pid"
  while kill -0 "$pid" 2>/dev/null; do
    while read -r key value rest; do
      if [ "$key" = VmRSS: ]; then
        if [ "$value" -gt "$max" ]; then max=$value; echo "$max" > "$work/rss-max-$pid"; fi
        break
      fi
    done 2>/dev/null < "/proc/$pid/status" || true
    read -r -t 0.02 -u "$never" rest || true
  done
}
# CPU percent of one core over the measuring time, while `$2` (a command, may be empty) runs.
cpuPercent() {
  local pid=$1 mover=${2:-} t0 c0 t1 c1 moverPid=
  [ -n "$mover" ] && { $mover & moverPid=$!; }
  t0=$(nowMs); c0=$(cpuTicks "$pid")
  sleep "$measureSeconds"
  t1=$(nowMs); c1=$(cpuTicks "$pid")
  [ -n "$moverPid" ] && { kill "$moverPid" 2>/dev/null; wait "$moverPid" 2>/dev/null || true; }
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v hz="$clk" 'BEGIN {printf "%.1f", 100 * c / hz / (t / 1000)}'
}

# Stage point -> screen point in the game window (surface inset by its 3-pixel margin, ShowAll).
stageToScreen() {
  awk -v wx="$gx" -v wy="$gy" -v ww="$gw" -v wh="$gh" -v sx="$1" -v sy="$2" 'BEGIN {
    w = ww - 6; h = wh - 6; s = w / 700 < h / 550 ? w / 700 : h / 550
    printf "%d %d", wx + 3 + (w - 700 * s) / 2 + sx * s, wy + 3 + (h - 550 * s) / 2 + sy * s }'
}
clickStage() { xdotool mousemove $(stageToScreen "$1" "$2") click 1; }
pointStage() { xdotool mousemove $(stageToScreen "$1" "$2"); }
sweep() {  # the pointer circling over the photograph, 30 moves a second
  local a=0
  while true; do
    pointStage $(awk -v a=$a 'BEGIN {printf "%.0f %.0f", 350 + 200 * cos(a / 20), 250 + 150 * sin(a / 20)}')
    a=$((a + 1)); sleep 0.033
  done
}

# The probe watches from before the window is made, so it sees the program's first drawing into it.
watchFor() {
  rm -f "$work/drawn"
  "$probe" "$1" 30000 > "$work/drawn" & probePid=$!
  sleep 0.1
}
# When the window watched for was first drawn, in t1.
drawnAt() { wait "$probePid"; t1=$(cat "$work/drawn"); }

results=$work/results
: > "$results"
record() { echo "$1	$2" >> "$results"; printf '  %-34s %s\n' "$1" "$2"; }

for run in $(seq "$runs"); do
  echo "run $run"
  # The baseline: a bare Qt window, the same way.
  watchFor "bare window"
  t0=$(nowMs); "$bare" & barePid=$!; pids+=($barePid)
  drawnAt
  bareMs=$((t1 - t0))
  record "bare window painted after start, ms" $bareMs
  sleep 1
  record "bare window CPU %" "$(cpuPercent $barePid)"
  record "bare window RSS MiB" "$(rssMiB $barePid)"
  kill $barePid; wait $barePid 2>/dev/null || true
  # What any window pays to show 30 frames a second: a square filled and moved round, of about the
  # area a hunt level redraws with the pointer still (its figures) and moving (its scope and rifle).
  for square in 110 420; do
    "$bare" --repaint $square $square & barePid=$!; pids+=($barePid)
    sleep 1.5
    record "bare window, $square px square at 30 fps, CPU %" "$(cpuPercent $barePid)"
    kill $barePid; wait $barePid 2>/dev/null || true
  done

  home=$work/home$run
  mkdir -p "$home/.local/share/valdorn5"
  echo '{"counter": 6}' > "$home/.local/share/valdorn5/tornwick_valdorn5.json"
  watchFor "Вальдорн 5 (допуск)"
  t0=$(nowMs)
  HOME=$home XDG_DATA_HOME=$home/.local/share "$program" 2>/dev/null & pid=$!; pids+=($pid)
  sampleRss $pid & pids+=($!)
  drawnAt
  record "gate painted after start, ms" $((t1 - t0))
  record "gate / bare window painted" "$(awk -v g=$((t1 - t0)) -v b=$bareMs 'BEGIN {printf "%.2f", g / b}')"
  sleep 1
  record "gate CPU %" "$(cpuPercent $pid)"
  record "gate RSS MiB" "$(rssMiB $pid)"
  if [ -n "${GATE_ONLY:-}" ]; then
    kill $pid; wait $pid 2>/dev/null || true
    continue
  fi

  gate=$(xdotool search --onlyvisible --name '^Вальдорн 5 \(допуск\)$' | head -1)
  xdotool windowfocus --sync "$gate" type --delay 20 K7W31MOTR4PX8HF
  xdotool key Return
  briefing=
  for _ in $(seq 200); do
    briefing=$(xdotool search --onlyvisible --name '^Вальдорн 5   Интро$' 2>/dev/null | head -1) && [ -n "$briefing" ] && break
    sleep 0.05
  done
  sleep 1
  record "briefing CPU %" "$(cpuPercent $pid)"
  record "briefing RSS MiB" "$(rssMiB $pid)"
  xdotool windowfocus --sync "$briefing"
  watchFor "Вальдорн 5"
  t0=$(nowMs); xdotool key Return
  drawnAt
  record "briefing closed -> game frame, ms" $((t1 - t0))
  game=$(xdotool search --onlyvisible --name '^Вальдорн 5$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$game" | sed "s/^/g/" | tr "A-Z" "a-z")"
  gx=${gx:-0}; gy=${gy:-0}; gw=$gwidth; gh=$gheight

  pointStage 40 40; sleep 2
  record "title CPU %" "$(cpuPercent $pid)"
  record "title RSS MiB" "$(rssMiB $pid)"
  clickStage 612 470; sleep 2   # play
  pointStage 40 520; sleep 1
  record "shop CPU %" "$(cpuPercent $pid)"
  record "shop RSS MiB" "$(rssMiB $pid)"
  for pass in 1 2; do
    for level in 1 2 3 4 5 6; do
      clickStage $((150 + 80 * (level - 1))) 125; sleep 2
      pointStage 350 250; sleep 1
      if [ $pass = 1 ]; then
        record "level $level CPU % (pointer still)" "$(cpuPercent $pid)"
        record "level $level CPU % (pointer moving)" "$(cpuPercent $pid sweep)"
        record "level $level RSS MiB" "$(rssMiB $pid)"
      fi
      clickStage 26 492; sleep 0.5      # MENU
      clickStage 284 257; sleep 1.5     # YES: back to the shop
    done
    record "shop after pass $pass RSS MiB" "$(rssMiB $pid)"
  done
  record "peak RSS MiB" "$(peakMiB $pid)"
  kill $pid; wait $pid 2>/dev/null || true
done

echo
echo "over $runs runs: median (min..max)"
awk -F'\t' '
  { v[$1] = v[$1] " " $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    for (i = 1; i <= n; ++i) {
      k = order[i]; m = split(substr(v[k], 2), a, " ")
      for (x = 1; x <= m; ++x) for (y = x + 1; y <= m; ++y) if (a[y] + 0 < a[x] + 0) { t = a[x]; a[x] = a[y]; a[y] = t }
      printf "%-36s %8s  (%s..%s)\n", k, a[int((m + 1) / 2)], a[1], a[m]
    }
  }' "$results"
