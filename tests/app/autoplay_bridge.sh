#!/usr/bin/env bash
# The bridge sample played by the pilot on a fresh data directory: it drives the bulldozer
# through the old house, builds the bridge and the pier (hammering the bridge's nails and
# driving the pier's screws in with a finger on the screen), and puts out the fires that break
# out on the plank conveyor by aiming the hose through its own joystick, each paid 500 once.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --autoplay --scene bridge --seconds 300 --data-dir "$dir/data" \
    --log-level warn --dump-state "$dir/state.json" --trace-events "$dir/trace.jsonl" >/dev/null 2>&1
python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
state = json.load(open(f"{d}/state.json"))
events = [json.loads(line) for line in open(f"{d}/trace.jsonl")]
names = [e["name"] for e in events]
prefs = state["prefs"]
assert prefs.get("additionalMechanic_0") == 1, "the old house came down"
assert prefs.get("HUMMER_KEY_1") == 1 and prefs.get("DRILL_KEY_1") == 1, prefs
assert "BUILT_ITEMSLevelBridge" in state["saves"], "the stage's buildings are saved"
assert prefs.get("BuiltItemsCount_Bridge") == 9 and prefs.get("BuiltItemsCount_Pier") == 8, prefs
assert names.count("FINAL_ITEM_COMPLETED") == 1, "the stage is finished once"
assert names.count("SIDE_MECHANICS_START") == 2 == names.count("SIDE_MECHANICS_END")

# Every fire: the hose phase opens (HIDE_BOOSTERS), closes (UNHIDE_BOOSTERS) and pays ten
# bundles of 50 from the hose at once, and only then.
fires = [i for i, n in enumerate(names) if n == "HIDE_BOOSTERS"]
assert fires, "a fire broke out and was hosed"
for start in fires:
    end = names.index("UNHIDE_BOOSTERS", start)
    paid = events[end + 1]
    assert paid["name"] == "LAUNCH_DOLLARS" and paid["args"][2:] == [10, 50], paid
    assert "FireStation/Controller" in paid["args"][0], paid
hose_pay = [e for e in events if e["name"] == "LAUNCH_DOLLARS" and "FireStation" in e["args"][0]]
assert len(hose_pay) == names.count("UNHIDE_BOOSTERS"), "500 paid once per fire"
PY
echo ok
