#!/usr/bin/env bash
# The pilot plays the first level through the player's input, and the tutorial follows it as it
# would a new player: the building step (0) is saved with the first piece, the converter step
# (2) with the first blocks delivered, and the end (3) at the latest when the stage is done
# (about 150 s; the generators' step waits for a refuel that comes later). The selling step (1)
# is off by default and never saved. A restart on the same data shows no tutorial and saves
# nothing more.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
data="$dir/data"

"$bin" --headless --autoplay --seconds 170 --data-dir "$data" --log-level warn \
    --dump-state "$dir/first.json" --trace-events "$dir/first.jsonl"
python3 - "$dir/first.json" "$dir/first.jsonl" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))["prefs"]
names = [json.loads(line)["name"] for line in open(sys.argv[2])]
steps = {k: v for k, v in prefs.items() if k.startswith("is_tutorial_completed_")}
assert steps == {"is_tutorial_completed_0": 1, "is_tutorial_completed_2": 1,
                 "is_tutorial_completed_3": 1}, steps
for event in ("START_TUTORIAL", "START_GENERATOR_TUTORIAL", "on_give_to_conveer"):
    assert event in names, event
assert names.index("START_TUTORIAL") < names.index("on_give_to_conveer")
PY

"$bin" --headless --autoplay --seconds 10 --data-dir "$data" --log-level warn \
    --dump-state "$dir/second.json"
python3 - "$dir/first.json" "$dir/second.json" <<'PY'
import json, sys
first, second = (json.load(open(p))["prefs"] for p in sys.argv[1:3])
steps = lambda prefs: {k: v for k, v in prefs.items() if k.startswith("is_tutorial_completed_")}
assert steps(second) == steps(first), steps(second)
PY
echo ok
