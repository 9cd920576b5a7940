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
echo ok
