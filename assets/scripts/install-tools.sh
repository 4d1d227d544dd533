#!/usr/bin/env bash
# Installs the Debian 12 packages that the asset scripts need and the game's build does not: Python with
# numpy and Pillow (pictures, icons, recordings), oggenc (recordings) and jpegtran (the photographs'
# restart markers). Skips what is already there.
set -euo pipefail
exec bash "$(dirname "$0")/../../scripts/apt-install.sh" python3 python3-numpy python3-pil vorbis-tools \
  libjpeg-turbo-progs
