#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, and only those the command needs:
#   install-deps.sh play   what building and running the program needs (scripts/play.sh)
#   install-deps.sh        that, plus everything the tests and checks use (scripts/test.sh)
set -euo pipefail
play=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev                          # windows, drawing, fonts
  libsdl2-mixer-dev libvorbis-dev       # sound: the device, and decoding music as it plays
  libturbojpeg0-dev libjpeg62-turbo-dev # JPEG decoding
  libxcb1-dev                           # window frames asked of the window manager
)
tests=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev         # tests and benchmarks
  libxcb-damage0-dev                                 # the benchmarks' eye on when a window is drawn
  xvfb xauth xdotool x11-utils openbox               # real-window tests, with and without a window manager
  kwin-x11 kwin-style-breeze fluxbox icewm          # ... under the window managers that place otherwise
  weston qt6-wayland                                 # ... and on a Wayland compositor, natively
  dbus-daemon                                        # a private session bus for each real-program test
  at-spi2-core python3-pyatspi                       # the screen-reader test (AT-SPI, as Orca uses it)
  clang-format                                       # the formatting check
  clang libclang-rt-14-dev                           # fuzzing: clang and its libFuzzer runtime (scripts/fuzz.sh)
  dpkg-dev file lintian desktop-file-utils appstream # the Debian package and its checks
  python3-numpy python3-pil                          # the photographs' hiding measure (assets/scripts/visibility.py)
)
case "${1:-all}" in
  play) packages=("${play[@]}") ;;
  all) packages=("${play[@]}" "${tests[@]}") ;;
  *) echo "usage: install-deps.sh [play]" >&2; exit 2 ;;
esac
exec bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
