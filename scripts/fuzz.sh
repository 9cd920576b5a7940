#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs the Android message decoder's fuzzer for a
# bounded time (60 s unless given): scripts/fuzz.sh [seconds]. New inputs it finds go to
# build/fuzz/corpus, never into the seed corpus under fuzz/; a crash leaves its input in
# build/fuzz/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRICKHAUL_FUZZ=ON -DBRICKHAUL_TESTS=OFF -DBRICKHAUL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target android_message_fuzzer

mkdir -p "$build/corpus/android_message"
"$build/fuzz/android_message_fuzzer" "$build/corpus/android_message" fuzz/corpus/android_message \
  -dict=fuzz/android_message.dict -max_len=8192 -max_total_time="$seconds" \
  -artifact_prefix="$build/" -print_final_stats=1
