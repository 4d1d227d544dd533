#!/usr/bin/env bash
# What a newcomer and a player do, checked end to end on the current commit:
#   1. a fresh clone runs the README's play command (bash scripts/play.sh) under Xvfb until the access
#      gate is shown; the gate is closed with its Close button and the program must end with exit code
#      0, leaving nothing running;
#   2. the Debian package is made from that same release build (cpack -G DEB), checked with lintian,
#      unpacked into a throw-away root, its desktop entry and metadata validated, and the installed
#      program started to the gate and closed the same way.
# Needs the tools of scripts/install-deps.sh. Set VALDORN5_KEEP_DEB=DIR to keep the package.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
gate='^Вальдорн 5 \(допуск\)$'
play_timeout=${VALDORN5_PLAY_TIMEOUT:-3600}  # seconds; the play command builds the program first

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  # Only what this script started: the program's own process group (a build included), and Xvfb.
  [ -n "$program_pid" ] && kill -- -"$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "check-install: $*" >&2
  exit 1
}

# Starts "$@" with its output in $work/$log, waits until the gate is shown, checks that the window's
# class is the one the desktop entry names (so the task bar finds the entry and its icon), closes the
# gate with Alt+C (its "&Close" button) and waits for exit code 0. ENTRY may be a pattern, expanded
# once the program is up (the play command makes its build folder first).
run_to_gate() {
  local log=$1 timeout=$2 entry=$3
  shift 3
  # A process group of its own, so that a failed check can end it with everything it started.
  setsid "$@" >"$work/$log" 2>&1 &
  program_pid=$!
  local window="" waited=0
  while [ -z "$window" ]; do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      tail -n 30 "$work/$log" >&2
      fail "'$*' ended before the access gate was shown (output above)"
    fi
    [ "$waited" -ge "$timeout" ] && fail "'$*' showed no access gate within $timeout s"
    sleep 2
    waited=$((waited + 2))
    window=$(xdotool search --onlyvisible --name "$gate" 2>/dev/null | head -n 1) || true
  done
  echo "check-install: the access gate is shown (after about $waited s): $*"

  local class wm_class
  class=$(xprop -id "$window" WM_CLASS)
  # shellcheck disable=SC2086 # ENTRY's pattern is meant to expand here
  wm_class=$(sed -n 's/^StartupWMClass=//p' $entry)
  [ -n "$wm_class" ] || fail "no desktop entry with StartupWMClass at $entry"
  [[ "$class" == *'"'"$wm_class"'"'* ]] || fail "window $class, the desktop entry expects class $wm_class"

  xdotool windowfocus --sync "$window" key --clearmodifiers alt+c
  local status=0 waited=0
  while kill -0 "$program_pid" 2>/dev/null && [ "$waited" -lt 20 ]; do
    sleep 1
    waited=$((waited + 1))
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program was still running 20 s after the gate was closed"
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with exit code $status after the gate was closed"
}

# Nothing may keep running from a folder of ours once the program has ended.
nothing_left_running_from() {
  local folder=$1 proc exe
  for proc in /proc/[0-9]*; do
    exe=$(readlink "$proc/exe" 2>/dev/null) || continue
    [[ "$exe" == "$folder"/* ]] && fail "still running from $folder: ${proc#/proc/} $exe"
  done
  return 0
}

commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
  echo "check-install: checking commit $commit; uncommitted changes are not part of a fresh clone" >&2
fi
clone=$work/clone
git clone --quiet --no-checkout "$repo" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.2
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# No session bus: where dbus-x11 is installed, libdbus would otherwise start one for the X display
# that outlives the run, and the checks would depend on what else the machine has.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/no-session-bus

# 1. The README's play command, as a newcomer types it.
cd "$clone"
run_to_gate play.log "$play_timeout" "$clone/build/release/dist/*.desktop" bash scripts/play.sh
nothing_left_running_from "$clone"
echo "check-install: the play command reached the gate and ended cleanly"

# 2. The package, from the play command's release build.
(cd "$clone/build/release" && cpack -G DEB >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
}
deb=$(ls "$clone"/build/release/valdorn5_*.deb)
echo "check-install: built $(basename "$deb")"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

lintian --fail-on error --display-info "$deb" || fail "lintian found errors in $(basename "$deb")"
echo "check-install: lintian shows no errors"

root=$work/root
dpkg-deb -x "$deb" "$root"
entry=$(ls "$root"/usr/share/applications/*.desktop)
app_id=$(basename "$entry" .desktop)
for icon in 48x48/apps/$app_id.png 64x64/apps/$app_id.png 128x128/apps/$app_id.png \
  256x256/apps/$app_id.png scalable/apps/$app_id.svg; do
  [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "the package has no icon $icon"
done
[ -s "$root/usr/share/doc/valdorn5/copyright" ] || fail "the package has no licence notes"
for page in man/man6/valdorn5.6.gz man/ru/man6/valdorn5.6.gz; do
  [ -s "$root/usr/share/$page" ] || fail "the package has no manual page $page"
done
bash "$clone/scripts/validate-desktop-files.sh" "$entry" "$root/usr/share/metainfo/$app_id.metainfo.xml"
if [ "$(id -u)" -eq 0 ]; then
  # What dpkg would say installing it here: every dependency satisfiable, nothing written.
  dpkg --dry-run --install "$deb" >/dev/null || fail "dpkg would not install $(basename "$deb")"
fi

run_to_gate installed.log 60 "$entry" "$root/usr/games/valdorn5"
nothing_left_running_from "$root"
echo "check-install: the installed program reached the gate and ended cleanly"

if [ -n "${VALDORN5_KEEP_DEB:-}" ]; then
  mkdir -p "$VALDORN5_KEEP_DEB"
  cp "$deb" "$VALDORN5_KEEP_DEB/"
fi
