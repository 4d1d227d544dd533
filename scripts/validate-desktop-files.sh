#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metadata as the desktop's own tools read them; any
# error or warning fails. Exits 77 (a skip to ctest) when a validator is not installed.
# Usage: validate-desktop-files.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop=${1:?usage: validate-desktop-files.sh DESKTOP_FILE METAINFO_FILE}
metainfo=${2:?usage: validate-desktop-files.sh DESKTOP_FILE METAINFO_FILE}
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
# desktop-file-validate exits 0 on warnings and hints; it prints nothing for a clean file.
report=$(desktop-file-validate "$desktop" 2>&1) || true
if [ -n "$report" ]; then
  printf '%s\n' "$report" >&2
  exit 1
fi
appstreamcli validate --no-net --strict --explain "$metainfo"
echo "valid: $desktop, $metainfo"
