#!/usr/bin/env bash
# Builds the native rasteriser benchmarks and prints, for each case, the
# median CPU time of the plain per-sample renderer and of render_crosshair,
# and how many times faster render_crosshair is. Extra arguments go to the
# benchmark program (e.g. --benchmark_min_time=1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
bash scripts/fetch-imgui.sh >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native --target render_bench >/dev/null

build/native/bench/render_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv "$@" 2>/dev/null |
awk -F, '
  NR == 1 { next }
  {
    name = $1; gsub(/"/, "", name)
    if (name !~ /_median$/) next
    sub(/_median$/, "", name)
    split(name, part, "/")
    if (!(part[2] in seen)) { seen[part[2]] = 1; order[++n] = part[2] }
    t[part[1], part[2]] = $4; unit = $5
  }
  END {
    printf "%-18s %16s %16s %10s\n", "case", "reference (" unit ")", "fast (" unit ")", "speed-up"
    for (i = 1; i <= n; ++i) {
      c = order[i]
      printf "%-18s %16.1f %16.2f %9.1fx\n", c, t["reference", c], t["fast", c], t["reference", c] / t["fast", c]
    }
  }'
