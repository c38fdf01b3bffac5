#!/usr/bin/env bash
# Idle cost of VelkorCrosshair.exe under Wine: the process's CPU time over
# 10 s with the settings window shown and 10 s with it hidden, as a share of
# one core (limits: 0.5% shown, 0.2% hidden). The Windows helper idle_cpu.exe
# starts the program and marks the phases; the CPU time is read here from
# the Linux side, because Wine does not report another process's times: the
# nanoseconds on a CPU of the process's threads (/proc/PID/task/*/schedstat),
# and as a cross-check its user + system time (/proc/PID/stat, clock ticks of
# 10 ms, so that figure moves in steps of 0.1% and also counts threads that
# ended). The share of this prefix's wineserver is printed beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake --preset windows >/dev/null
cmake --build --preset windows --target idle_cpu >/dev/null

source scripts/xvfb.sh
xvfb_pid=""
export WINEPREFIX="$root/build/windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=d;mshtml=d"
out=$(mktemp)
helper_pid=""
cleanup() {
  [ -z "$helper_pid" ] || wait "$helper_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$out"
}
trap cleanup EXIT
[ -n "${DISPLAY:-}" ] || xvfb_start
scripts/wine-run.sh --prefix "$WINEPREFIX" --prepare
wineserver -p

wine build/windows/src/app/idle_cpu.exe 'Z:'"${root//\//\\}"'\build\windows\src\app\VelkorCrosshair.exe' >"$out" 2>&1 &
helper_pid=$!

# Nanoseconds on a CPU of the threads of a process.
run_ns() {
  [ -n "$1" ] || { echo 0; return; }
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
}
# User + system time of a process (its threads, ended ones included), in ns.
ticks_per_second=$(getconf CLK_TCK)
tick_ns() {
  # The command name may hold spaces: the fields count from after its ")".
  sed 's/.*) //' /proc/"$1"/stat | awk -v hz="$ticks_per_second" '{ printf "%d\n", ($12 + $13) * 1e9 / hz }'
}
now_ns() { date +%s%N; }
wait_line() {
  until grep -q "^$1" "$out"; do
    kill -0 "$helper_pid" 2>/dev/null || { cat "$out" >&2; echo "measure-idle: helper ended early" >&2; exit 1; }
    sleep 0.05
  done
}

# The program runs from a folder named after the helper: find its process.
program_pid=""
until [ -n "$program_pid" ]; do
  program_pid=$(pgrep -f 'velkor-idle-[0-9]+\\VelkorCrosshair.exe' | head -n 1 || true)
  kill -0 "$helper_pid" 2>/dev/null || { cat "$out" >&2; exit 1; }
  sleep 0.1
done
server_pid=""
for p in $(pgrep -x 'wineserver(64)?' || true); do
  if tr '\0' '\n' </proc/"$p"/environ 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then server_pid=$p; fi
done

for phase in shown hidden; do
  wait_line "begin $phase"
  c0=$(run_ns "$program_pid"); k0=$(tick_ns "$program_pid"); s0=$(run_ns "$server_pid"); t0=$(now_ns)
  wait_line "end $phase"
  c1=$(run_ns "$program_pid"); k1=$(tick_ns "$program_pid"); s1=$(run_ns "$server_pid"); t1=$(now_ns)
  awk -v p="$phase" -v c=$((c1 - c0)) -v k=$((k1 - k0)) -v s=$((s1 - s0)) -v t=$((t1 - t0)) \
      -v server="${server_pid:-}" 'BEGIN {
    limit = (p == "shown") ? 0.5 : 0.2
    printf "window %-6s: %.3f%% of one core over %.1f s (limit %.1f%%; by clock ticks %.1f%%)",
           p, c / t * 100, t / 1e9, limit, k / t * 100
    if (server != "") printf "; wineserver meanwhile %.3f%%", s / t * 100
    printf "\n" }'
done
wait "$helper_pid"
helper_pid=""
grep '^note' "$out" || true
