#!/usr/bin/env bash
# The stage cycle played by the pilot from a fresh data directory: stage 0 is won, the win
# screen's button leads to the map, its play button to stage 1 (LevelPool), whose old house is
# blown up with dynamite before the pool is built, its deck given a surface, and the deck chairs
# or the seesaw (the pilot's choice) built, and the stage is won.
# Then restarts: after that win the game resumes on the stage after it with nothing paid or
# built again; stopped with the map open it opens the map, whose play button starts stage 1's
# demolition; stopped in the middle of that demolition it starts the demolition over (every stick
# back on the heap), and nothing of stage 0 is paid again.
set -euo pipefail
bin="$1"
content="$(cd "$(dirname "$0")/../../content" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {  # name, data dir, then flags
    local name="$1" data="$2"
    shift 2
    "$bin" --headless --seed 1 --data-dir "$data" --log-level warn \
        --dump-state "$dir/$name.json" --trace-events "$dir/$name.jsonl" "$@"
}

run cycle "$dir/cycle" --autoplay --seconds 400  # stage 1 won, the last stage not yet
# Money still flying when the game quits is paid as it closes, after the state dump: what the
# restart must not pay again is what was stored then.
python3 -c '
import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("select value from prefs where key = ?", ("currency",)).fetchone()[0])' \
    "$dir/cycle/progress.db" >"$dir/quit_currency"
run resumed "$dir/cycle" --seconds 5
# Stopped half a second after the map opened in the full run (same seed, same game).
map_open="$(python3 -c '
import json, sys
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["name"] == "OPEN_GLOBAL_MAP":
        print(round(e["time"] + 0.5, 2)); break' "$dir/cycle.jsonl")"
run map "$dir/restarts" --autoplay --seconds "$map_open"
run halfway "$dir/restarts" --autoplay --seconds 12
run again "$dir/restarts" --autoplay --seconds 80

python3 - "$dir" "$content/prefabs" <<'PY'
import json, sys
d, prefabs = sys.argv[1:3]
def state(name):
    return json.load(open(f"{d}/{name}.json"))
def trace(name):
    return [json.loads(line) for line in open(f"{d}/{name}.jsonl")]
def totals(building):
    """Parts each item of a building prefab needs, in the order of its items list."""
    template = json.load(open(f"{prefabs}/buildings/construct_piece.prefab.json"))
    default = next(c for c in template["components"] if c["type"] == "ConstructItem")
    house = json.load(open(f"{prefabs}/buildings/{building}.prefab.json"))
    order = next(c for c in house["components"] if c["type"] == "ConstructionManager")["_items"]
    written = {child["name"]: child for child in house["children"]}
    item = lambda name: written[name].get("overrides", {}).get(".", {}).get("ConstructItem", {})
    return [item(name).get("_totalPartsCount", default["_totalPartsCount"]) for name in order]

events = trace("cycle")
names = [e["name"] for e in events]
def after(name, start, *args):
    """Index of the first `name` (with `args`, when given) at or after `start`."""
    for i in range(start, len(events)):
        if names[i] == name and (not args or events[i]["args"] == list(args)):
            return i
    raise AssertionError(f"no {name} {list(args)} after event {start} ({names[start:start + 20]})")

# Stage 0 won, then the next-level step from the win screen's button and again from the map.
won = after("on_required_nodes_completed", 0)
clicked = after("next_level_clicked", won)
assert after("CLEAR_COLLECTED_PARTS", clicked) < after("CLOSE_CURRENT_LEVEL", clicked, 0)
opened = after("OPEN_GLOBAL_MAP", clicked)
assert names[clicked:opened].count("next_level_clicked") == 1, "the map opens after the first"
played = after("next_level_clicked", opened)
assert after("GLOBAL_MAP_CLOSED", played) == after("GLOBAL_MAP_CLOSED", opened), "play closes it"
# Stage 1: the dynamite demolition, then its two buildings, then its win.
sticks = [i for i in range(played, len(events))
          if names[i] == "on_part_collected" and events[i]["args"] == ["Dynamit"]]
assert len(sticks) >= 4, f"{len(sticks)} sticks collected"
built = after("LOAD_CURRENT_LEVEL", played)
assert sticks[3] < built, "the sticks come before the build"
yard = "LevelLoader/LevelPool/BuildingLevel/Yard/"
# (the run may go on into stage 2, whose buildings are saved under their own yard)
saved = [events[i]["args"][0] for i in range(built, len(events))
         if names[i] == "CONSTRUCTION_READY_FOR_SAVE" and events[i]["args"][0].startswith(yard)]
# The pool, then the variant the pilot chose (the seed decides).
chosen = [e["args"][0] for e in events if e["name"] == "ON_BUILDING_PICKER_SELECTED_WITH_TYPE"]
assert chosen and chosen[0] in ("DeckChairs", "Seesaw"), chosen
assert saved == [yard + "Pool:ConstructionSaver", yard + chosen[0] + ":ConstructionSaver"], saved
won1 = after("on_required_nodes_completed", built)
assert names.index("CONSTRUCTION_READY_FOR_SAVE", built) < won1

end = state("cycle")
prefs, saves = end["prefs"], end["saves"]
assert prefs.get("level", 0) >= 2 and prefs.get("stage", 0) >= 2, (prefs.get("level"), prefs.get("stage"))
assert prefs.get("additionalMechanic_1") == 1, "the demolition is stored as done"
variant = {"DeckChairs": (1, "deck_chairs"), "Seesaw": (2, "seesaw")}[chosen[0]]
assert saves.get("BUILT_ITEMSLevelPool") == [0, variant[0]], saves.get("BUILT_ITEMSLevelPool")
assert "SAVE_TEXTURES0" in prefs, "the pool's deck surface is chosen"
for building, key in (("pool", "CONSTRUCTION_Pool"), (variant[1], "CONSTRUCTION_" + chosen[0])):
    want = totals(building)
    assert len(want) >= 8, (building, len(want))
    got = saves.get(key, {})
    assert all(got.get(str(i)) == n for i, n in enumerate(want)), (key, got, want)

# A restart after the win: the stage after it, nothing built, won or paid again.
resumed = state("resumed")
again = [e["name"] for e in trace("resumed")]
assert resumed["stage"]["index"] == end["stage"]["index"] >= 2, resumed["stage"]
for name in ("LAUNCH_DOLLARS", "on_required_nodes_completed", "CONSTRUCTION_READY_FOR_SAVE"):
    assert name not in again, name
assert resumed["saves"]["BUILT_ITEMSLevelPool"] == [0, variant[0]]
quit_currency = int(open(f"{d}/quit_currency").read())
assert quit_currency >= prefs.get("currency"), (quit_currency, prefs.get("currency"))
assert resumed["prefs"].get("currency") == quit_currency, "nothing paid twice"

# Stopped with the map open: the map again, and its play button goes on to the demolition.
assert state("map")["prefs"].get("globalMap") == 1, "the run stops on the map"
events = trace("halfway")
names = [e["name"] for e in events]
assert after("GLOBAL_MAP_CLOSED", after("next_level_clicked", 0)) < after("on_part_collected", 0)
assert "LOAD_CURRENT_LEVEL" not in names, "the run stops during the demolition"
halfway = state("halfway")
assert halfway["stage"] == {"index": 1, "name": "LevelPool", "subLevel": "dynamite"}, halfway["stage"]
assert halfway["prefs"].get("globalMap") == 0
assert "additionalMechanic_1" not in halfway["prefs"], "the demolition was not finished"
# Stopped during the demolition: the restart blows the house up from the start.
events = trace("again")
names = [e["name"] for e in events]
sticks = [e for e in events if e["name"] == "on_part_collected" and e["args"] == ["Dynamit"]]
assert len(sticks) == 4, f"{len(sticks)} sticks collected after the restart"
assert names.count("LOAD_CURRENT_LEVEL") == 1, "one build"
assert state("again")["prefs"].get("additionalMechanic_1") == 1
assert "next_level_clicked" not in names, "no map this time"
paid_by = {e["args"][0] for e in events if e["name"] == "LAUNCH_DOLLARS"}
assert not any("/LevelDog/" in who for who in paid_by), ("stage 0 pays nothing twice", paid_by)
PY
echo ok
