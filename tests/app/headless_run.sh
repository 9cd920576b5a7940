#!/usr/bin/env bash
# Runs the executable headless on a fresh data directory and checks the state dump and the
# event trace it writes; then checks that bad flags fail with a message.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --seconds 5 --data-dir "$dir/data" --log-level warn \
    --dump-state "$dir/out.json" --trace-events "$dir/events.jsonl"
python3 - "$dir/out.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
assert state["scene"], state
assert state["frame"] >= 5 * 60 - 1, state["frame"]
assert abs(state["gameTime"] - 5) < 0.05, state["gameTime"]
assert isinstance(state["prefs"], dict) and isinstance(state["saves"], dict), state
PY
test -f "$dir/events.jsonl"

if "$bin" --headless --seconds -1 2>"$dir/err.txt"; then echo "negative seconds accepted"; exit 1; fi
grep -q -- "--seconds" "$dir/err.txt"
if "$bin" --headless --scene NoSuchScene --seconds 1 --data-dir "$dir/data" 2>"$dir/err.txt"; then
    echo "unknown scene accepted"; exit 1
fi
grep -q "NoSuchScene" "$dir/err.txt"
# What the run cannot write or create ends it with an error naming the path.
touch "$dir/plain"
set +e
"$bin" --headless --seconds 1 --data-dir "$dir/plain/data" 2>"$dir/err.txt"
test $? -eq 1 || { echo "an unusable data directory was accepted"; exit 1; }
"$bin" --headless --seconds 1 --data-dir "$dir/data" --dump-state "$dir/plain/s.json" 2>"$dir/err2.txt"
test $? -eq 2 || { echo "an unwritable state dump was not refused at start"; exit 1; }
set -e
grep -q "data directory '$dir/plain/data'" "$dir/err.txt"
grep -q "state dump '$dir/plain/s.json'" "$dir/err2.txt"
echo ok
