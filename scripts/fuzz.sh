#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (60 s unless given):
# scripts/fuzz.sh [seconds]. New inputs they find go to build/fuzz/corpus/<target>, never into
# the seed corpus under fuzz/; a crash leaves its input in build/fuzz/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRICKHAUL_FUZZ=ON -DBRICKHAUL_TESTS=OFF -DBRICKHAUL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target android_message_fuzzer input_script_fuzzer scene_fuzzer -j6

# name, then the fuzzer's own arguments
fuzz() {
  local name="$1"
  shift
  mkdir -p "$build/corpus/$name"
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  "$build/fuzz/${name}_fuzzer" "$build/corpus/$name" "${seeds[@]}" -max_total_time="$seconds" \
    -artifact_prefix="$build/$name-" -print_final_stats=1 "$@"
}

fuzz android_message -dict=fuzz/android_message.dict -max_len=8192
fuzz input_script -max_len=4096
fuzz scene -max_len=16384 -rss_limit_mb=4096
