#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a number of inputs (a million
# unless given), split over parallel jobs: scripts/fuzz.sh [inputs] [jobs]. New inputs they find
# go to build/fuzz/corpus/<target>, never into the seed corpus under fuzz/; a crash leaves its
# input in build/fuzz/ and makes the script fail. Each job's log is build/fuzz/<target>-<n>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
inputs="${1:-1000000}"
jobs="${2:-4}"
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRICKHAUL_FUZZ=ON -DBRICKHAUL_TESTS=OFF -DBRICKHAUL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target android_message_fuzzer input_script_fuzzer scene_fuzzer -j"$jobs"

# name, then the fuzzer's own arguments. Every job runs its share of the inputs over the
# shared corpus folder, so what one finds the others pick up when they reload it.
fuzz() {
  local name="$1"
  shift
  mkdir -p "$build/corpus/$name"
  rm -f "$build/$name"-*.log
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  local share=$(((inputs + jobs - 1) / jobs))
  local started=$SECONDS pids=() failed=0
  for ((n = 0; n < jobs; n++)); do
    "$build/fuzz/${name}_fuzzer" "$build/corpus/$name" "${seeds[@]}" -runs="$share" \
      -seed=$((n + 1)) -reload=1 -artifact_prefix="$build/$name-" -print_final_stats=1 "$@" \
      >"$build/$name-$n.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  local ran
  ran=$(grep -h '^stat::number_of_executed_units' "$build/$name"-*.log | awk '{s += $2} END {print s + 0}')
  echo "$name: $ran inputs in $((SECONDS - started)) s over $jobs jobs"
  if [ "$failed" -ne 0 ]; then
    echo "$name: a job found a fault; see $build/$name-*.log" >&2
    return 1
  fi
}

status=0
fuzz android_message -dict=fuzz/android_message.dict -max_len=4096 || status=1
fuzz input_script -max_len=2048 || status=1
fuzz scene -max_len=4096 -rss_limit_mb=4096 || status=1
exit "$status"
