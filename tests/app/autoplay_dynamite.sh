#!/usr/bin/env bash
# The dynamite sample played by the pilot on a fresh data directory: it takes every stick off
# the heap, plants one at each spot, steps on the push button and presses the build button,
# which stores the stage's extra mechanic as done and loads the building variant, where it goes
# on building. A second run on the same data directory builds the stage straight away: no
# heap, no sticks, nothing paid again.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
data="$dir/data"

"$bin" --headless --autoplay --scene dynamite --seconds 40 --data-dir "$data" --log-level warn \
    --dump-state "$dir/first.json" --trace-events "$dir/first.jsonl"
"$bin" --headless --scene dynamite --seconds 3 --data-dir "$data" --log-level warn \
    --dump-state "$dir/second.json" --trace-events "$dir/second.jsonl"
python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
first, second = (json.load(open(f"{d}/{n}.json")) for n in ("first", "second"))
def trace(name):
    return [json.loads(line) for line in open(f"{d}/{name}.jsonl")]
events = trace("first")
names = [e["name"] for e in events]
sticks = [e for e in events if e["name"] == "on_part_collected" and e["args"] == ["Dynamit"]]
assert len(sticks) == 4, f"{len(sticks)} sticks collected"
assert names.count("LOAD_CURRENT_LEVEL") == 1, "the build button reacts once"
at = names.index("LOAD_CURRENT_LEVEL")
assert events.index(sticks[-1]) < at, "every stick was collected before the build"
assert "CONSTRUCT_ITEM_ENABLED" in names[at:], "the building variant comes up"
assert "TASK_UPDATED" in names[at:], "the pilot goes on to build"
prefs = first["prefs"]
assert prefs.get("additionalMechanic_0") == 1 and prefs.get("dynamiteTutorial") == 1, prefs

again = [e["name"] for e in trace("second")]
assert "LOAD_CURRENT_LEVEL" not in again, "no demolition to finish"
assert "CONSTRUCT_ITEM_ENABLED" in again, "the restart builds the stage at once"
assert second["prefs"].get("currency", 0) == prefs.get("currency", 0), "nothing paid twice"
PY
echo ok
