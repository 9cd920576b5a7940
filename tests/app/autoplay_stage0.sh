#!/usr/bin/env bash
# On a fresh data directory the pilot plays stage 0 through the player's input: it taps through
# the first-level map, clears the old house with the bulldozer, fetches planks from the spawner
# and raises every plank piece of the dog house. The state then holds each of those pieces full
# under CONSTRUCTION_DogHouse, the spawner's pile under spawnParts0_0, and the movement hint as
# passed (the pilot's stick is a first move like any other). A second run on the
# same data directory restores the building: the built pieces come back built and none of them
# is raised or paid for again. The first run stops well before the stage is done (about 95 s with the free bot helping).
set -euo pipefail
bin="$1"
content="$(cd "$(dirname "$0")/../../content" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
data="$dir/data"

"$bin" --headless --autoplay --seconds 80 --data-dir "$data" --log-level warn \
    --dump-state "$dir/first.json"
# The dog house's pieces as written: the piece template's item fields under each override.
pieces="$dir/pieces.json"
python3 - "$content/prefabs/buildings/dog_house.prefab.json" \
    "$content/prefabs/buildings/construct_piece.prefab.json" "$pieces" <<'PY'
import json, sys
house, template = (json.load(open(p)) for p in sys.argv[1:3])
defaults = next(c for c in template["components"] if c["type"] == "ConstructItem")
order = next(c for c in house["components"] if c["type"] == "ConstructionManager")["_items"]
written = {child["name"]: child for child in house["children"]}
pieces = [
    {"name": name, **defaults,
     **written[name].get("overrides", {}).get(".", {}).get("ConstructItem", {})}
    for name in order
]
json.dump(pieces, open(sys.argv[3], "w"))
PY

python3 - "$dir/first.json" "$pieces" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
pieces = json.load(open(sys.argv[2]))
saved = state["saves"].get("CONSTRUCTION_DogHouse")
assert saved is not None, sorted(state["saves"])
for index, item in enumerate(pieces):
    name = item["name"]
    if item["_type"] == "Plank":
        assert saved.get(str(index)) == item["_totalPartsCount"], (name, saved)
assert "spawnParts0_0" in state["prefs"], sorted(state["prefs"])
assert state["prefs"].get("movementTutorial") == 1, state["prefs"]
assert state["prefs"].get("BuiltItemsCount_DogHouse", 0) >= 8, state["prefs"]
PY

"$bin" --headless --autoplay --seconds 20 --data-dir "$data" --log-level warn \
    --dump-state "$dir/second.json" --trace-events "$dir/second.jsonl"
python3 - "$dir/first.json" "$dir/second.json" "$dir/second.jsonl" "$pieces" <<'PY'
import json, sys
first, second = (json.load(open(p)) for p in sys.argv[1:3])
events = [json.loads(line) for line in open(sys.argv[3])]
pieces = json.load(open(sys.argv[4]))
names = [e["name"] for e in events]
order = [item["name"] for item in pieces]
def total(name):
    return pieces[order.index(name)]["_totalPartsCount"]
before = {order[int(i)]: n for i, n in first["saves"]["CONSTRUCTION_DogHouse"].items()}
after = {order[int(i)]: n for i, n in second["saves"]["CONSTRUCTION_DogHouse"].items()}
built = {name for name, n in before.items() if n == total(name)}
for name in built:
    assert after[name] == before[name], (name, after)
assert names.count("ON_ITEM_BUILT_WITH_REF") >= len(built) >= 8, "the pieces are restored built"
paid_by = {e["args"][0].rsplit("/", 1)[-1] for e in events if e["name"] == "LAUNCH_DOLLARS"}
assert not (paid_by & built), ("restored pieces pay nothing", paid_by & built)
PY
echo ok
