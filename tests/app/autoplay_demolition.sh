#!/usr/bin/env bash
# On a fresh data directory stage 0 opens with its bulldozer demolition: the pilot drives the
# bulldozer through the old house, the house pays out when its last piece is down, the pilot
# presses the build button (which stores the mechanic as done and sends its events in order),
# and then goes on to build the stage. The state dump names the sub-level shown, demolition
# while the bulldozer is out and building afterwards, with the builder standing on the ground.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --autoplay --seconds 4 --data-dir "$dir/early" --log-level warn \
    --dump-state "$dir/early.json"
python3 - "$dir/early.json" <<'PY'
import json, sys
stage = json.load(open(sys.argv[1]))["stage"]
assert stage == {"index": 0, "name": "LevelDog", "subLevel": "demolition"}, stage
PY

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
assert state["stage"] == {"index": 0, "name": "LevelDog", "subLevel": "building"}, state["stage"]
x, y, z = state["player"]["position"]
assert abs(y) < 0.2, ("the builder stands on the ground", state["player"])
PY
echo ok
