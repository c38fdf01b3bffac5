#!/usr/bin/env bash
# Runs a Windows program under Wine and returns its exit status.
#   wine-run.sh [--prefix DIR] program.exe [args...]
#   wine-run.sh [--prefix DIR] --prepare      (only create the prefix)
# The Wine prefix (default: build/windows/wineprefix) is created once, with a
# 1280 x 800 virtual desktop so that foreground, focus and z-order behave as on
# Windows. The display is $DISPLAY when set, otherwise a private Xvfb that this
# script starts and stops. The cross build uses it as its test emulator.
set -u
here=$(cd "$(dirname "$0")" && pwd)
prefix="$here/../build/windows/wineprefix"
if [ "${1:-}" = "--prefix" ]; then
  prefix=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: wine-run.sh [--prefix DIR] program.exe [args...]" >&2; exit 2; }

mkdir -p "$prefix"
export WINEPREFIX=$(cd "$prefix" && pwd)
export WINEDEBUG=-all
# No Mono or Gecko install prompts: the program needs neither.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    wineserver -k 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  source "$here/xvfb.sh"
  xvfb_start || exit 1
fi

# Create the prefix once; concurrent runners wait for the first to finish.
(
  flock 9
  if [ ! -f "$WINEPREFIX/.velkor-ready" ]; then
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
    # Test programs that crash must end, not wait in a debugger dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 1 /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d 'false' /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.velkor-ready"
  fi
) 9>"$WINEPREFIX.lock"

[ "$1" = "--prepare" ] && exit 0

# Wine's own background processes (the desktop, services) inherit the first
# program's output streams and outlive it; a caller reading a pipe, like ctest,
# would then wait for them forever. The program writes to a file instead, which
# is passed on once it ends.
out=$(mktemp)
wine "$@" >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
