#!/usr/bin/env bash
# Runs the executable headless with an input script, then checks that a wrong script is
# refused with its line before anything runs.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

cat >"$dir/ok.json" <<'JSON'
{ "events": [
    { "time": 0.2, "joystick": [0, 1] },
    { "time": 0.5, "key": "Escape" },
    { "time": 0.8, "joystick": null } ] }
JSON
"$bin" --headless --seconds 1 --data-dir "$dir/data" --log-level warn --input-script "$dir/ok.json"

cat >"$dir/bad.json" <<'JSON'
{ "events": [
    { "time": 0.2, "joystick": [0, 1] },
    { "time": 0.1, "joystick": [3, 0] } ] }
JSON
if "$bin" --headless --seconds 1 --data-dir "$dir/data" --input-script "$dir/bad.json" 2>"$dir/err.txt"; then
    echo "a wrong script was accepted"; exit 1
fi
grep -q "line 3, event 2: its time" "$dir/err.txt"
grep -q "line 3, event 2: \"joystick\" must be" "$dir/err.txt"
if "$bin" --headless --seconds 1 --data-dir "$dir/data" --input-script "$dir/none.json" 2>"$dir/err.txt"; then
    echo "a missing script was accepted"; exit 1
fi
grep -q "none.json" "$dir/err.txt"
echo ok
