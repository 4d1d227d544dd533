#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need; skips what is already there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config git
  qt6-base-dev                         # windows, drawing, fonts
  libsdl2-mixer-dev libvorbis-dev      # sound: the device, and decoding music as it plays
  libturbojpeg0-dev libjpeg62-turbo-dev # JPEG decoding
  libgtest-dev libgmock-dev libbenchmark-dev # tests and benchmarks
  xvfb xauth xdotool x11-utils openbox # real-window tests, with and without a window manager
  libxcb1-dev                          # window frames asked of the window manager; the tests measure them
  clang-format                         # the formatting check
  clang libclang-rt-14-dev             # fuzzing: clang and its libFuzzer runtime (scripts/fuzz.sh)
  dpkg-dev file lintian desktop-file-utils appstream # the Debian package and its checks
)
exec bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
