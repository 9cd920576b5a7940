#!/usr/bin/env bash
# On a fresh data directory stage 0 opens with its bulldozer demolition: the pilot drives the
# bulldozer through the old house, the house pays out when its last piece is down, the pilot
# presses the build button (which stores the mechanic as done and sends its events in order),
# and then goes on to build the stage.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --autoplay --seconds 60 --data-dir "$dir/data" --log-level warn \
    --dump-state "$dir/state.json" --trace-events "$dir/trace.jsonl"
python3 - "$dir/state.json" "$dir/trace.jsonl" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
events = [json.loads(line) for line in open(sys.argv[2])]
names = [e["name"] for e in events]
assert state["prefs"].get("additionalMechanic_0") == 1, state["prefs"]
house = next(e for e in events if e["name"] == "LAUNCH_DOLLARS")
assert house["args"][0].endswith("DestroyingLevel/OldHouse") and house["args"][2:] == [10, 100], house
at = names.index("BUILD_BUTTON_CLICKED")
assert names.index("LAUNCH_DOLLARS") < at, "the house is down before the button"
assert names[at:at + 3] == ["BUILD_BUTTON_CLICKED", "START_TUTORIAL", "ACTIVATE_BOOTH_PICKER"], names[at:at + 3]
assert names.count("BUILD_BUTTON_CLICKED") == 1, "the button reacts once"
assert "TASK_UPDATED" in names[at:], "the pilot goes on to build the stage"
PY
echo ok
