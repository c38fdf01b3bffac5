#!/usr/bin/env bash
# Installs what is missing, builds all three builds and runs every test:
# native, native with ASan + UBSan, and the Windows build under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
bash scripts/fetch-imgui.sh

step() { printf '\n=== %s ===\n' "$*"; }

for preset in native sanitize windows; do
  step "build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

step "test: native"
ctest --preset native
step "test: sanitize"
ctest --preset sanitize

step "fuzz: a few seconds per target"
bash scripts/fuzz.sh 5

# One display and one persistent wineserver serve every Windows test, so no
# test pays Wine's start-up.
step "test: windows (Wine)"
source scripts/xvfb.sh
xvfb_pid=""
export WINEPREFIX="$root/build/windows/wineprefix"
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
xvfb_start
scripts/wine-run.sh --prefix "$WINEPREFIX" --prepare
wineserver -p
ctest --preset windows
