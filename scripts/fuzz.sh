#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan, native) and runs each for
# a bounded time, starting from seeds made by the program's own writer.
#   fuzz.sh [seconds-per-target]      (default 60)
# Fails on any crash, leak, timeout, or a read that does not round-trip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

for target in read_config_json_fuzz decode_share_code_fuzz; do
  mkdir -p "$build/seeds/$target" "$build/corpus/$target"
done
"$build/make_seeds" "$build/seeds/read_config_json_fuzz" "$build/seeds/decode_share_code_fuzz"

for target in read_config_json_fuzz decode_share_code_fuzz; do
  echo "--- $target: ${seconds} s"
  # The corpus grows across runs in build/fuzz/corpus; findings land in build/fuzz.
  log="$build/$target.log"
  if "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -dict="$root/fuzz/json.dict" -artifact_prefix="$build/$target-" -print_final_stats=1 \
      "$build/corpus/$target" "$build/seeds/$target" >"$log" 2>&1; then
    grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$log"
  else
    cat "$log"
    echo "$target failed (input saved under $build/$target-*)"
    exit 1
  fi
done
