#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and starts it under
# Wine: on the current display when there is one, otherwise on a virtual
# display, where it saves a screenshot after a few seconds and says where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
bash scripts/fetch-imgui.sh
cmake --preset windows >/dev/null
cmake --build --preset windows

exe="$root/build/windows/src/app/VelkorCrosshair.exe"
if [ ! -f "$exe" ]; then
  echo "Built the libraries and tests; VelkorCrosshair.exe is not part of this version yet."
  exit 0
fi

if [ -n "${DISPLAY:-}" ]; then
  exec scripts/wine-run.sh "$exe"
fi

source scripts/xvfb.sh
xvfb_pid=""
export WINEPREFIX="$root/build/windows/wineprefix"
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
xvfb_start
scripts/wine-run.sh --prefix "$WINEPREFIX" "$exe" &
# Wait (at most a minute) for the settings window, then give it a moment to
# draw its first frames before the picture is taken.
deadline=$((SECONDS + 60))
until xdotool search --name '^Velkor Crosshair v' >/dev/null 2>&1; do
  if [ $SECONDS -ge $deadline ]; then
    echo "VelkorCrosshair.exe did not open its window within a minute" >&2
    exit 1
  fi
  sleep 0.5
done
sleep 2
shot="$root/build/screenshot.png"
import -window root "$shot"
echo "No display: VelkorCrosshair.exe ran on a virtual display; screenshot saved to $shot"
