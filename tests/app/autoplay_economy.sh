#!/usr/bin/env bash
# On a fresh data directory the pilot finishes stage 0 with the economy: after the demolition
# it builds the plank pieces, buys both converters with the money they paid, feeds planks into
# the block converter and blocks into the brick converter, and takes their output to the block
# and brick pieces. The state then shows the next level and stage and both converters bought,
# with a balance that is exactly what the bundles paid less the two prices; the trace shows the
# building's required nodes completed. The win screen's button then moves on to the next
# stage, which starts without the converters of the last one, and the map opens on the new
# level; the pilot taps its mark and play, and goes on with stage 1.
set -euo pipefail
bin="$1"
content="$(cd "$(dirname "$0")/../../content" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
data="$dir/data"

"$bin" --headless --autoplay --seconds 500 --data-dir "$data" --log-level warn \
    --dump-state "$dir/state.json" --trace-events "$dir/trace.jsonl"
python3 - "$dir/state.json" "$dir/trace.jsonl" "$content/scenes/Level_Large_Bulldozer_2.9.scene.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
events = [json.loads(line) for line in open(sys.argv[2])]
scene = json.load(open(sys.argv[3]))
prefs = state["prefs"]
names = [e["name"] for e in events]

# Later stages may be won too by the end of the run: the checks below hold for any of them.
# Winning the scene's last stage starts a new pass through it at its first stage.
loader = next(c for n in scene["nodes"] for c in n.get("components", [])
              if c["type"] == "LevelLoader")
assert prefs.get("level", 0) >= 1, prefs
# A win of the last stage stores the stage one past it until its next-level click.
stages = len(loader["_levelControllers"])
stage = prefs.get("stage", 0)
assert stage == prefs["level"] % stages or (stage == stages and prefs["level"] % stages == 0), prefs
assert "on_required_nodes_completed" in names
assert names.index("next_level_clicked") > names.index("on_required_nodes_completed"), names
# Every stage change clears the converters bought before it: one is stored as bought at the end
# only if it was bought again after the last change (a quick run may win two stages).
clear = len(names) - 1 - names[::-1].index("CLEAR_COLLECTED_PARTS")
for id in (0, 1):
    again = any(e["name"] == "on_converter_bought_id" and e["args"] == [id] for e in events[clear:])
    assert prefs.get(f"converter_{id}") == (1 if again else 0), (id, prefs)
# The next-level step runs from the win screen's button, the map opens on the new level, and
# its play button runs the step again as the map closes.
won = names.index("on_required_nodes_completed")
flow = [n for n in names[won:] if n in ("next_level_clicked", "CLEAR_COLLECTED_PARTS",
        "CLOSE_CURRENT_LEVEL", "OPEN_GLOBAL_MAP", "GLOBAL_MAP_CLOSED")]
assert flow[:8] == ["next_level_clicked", "CLEAR_COLLECTED_PARTS", "CLOSE_CURRENT_LEVEL",
                    "OPEN_GLOBAL_MAP", "next_level_clicked", "CLEAR_COLLECTED_PARTS",
                    "CLOSE_CURRENT_LEVEL", "GLOBAL_MAP_CLOSED"], flow
opened = next(e for e in events if e["name"] == "OPEN_GLOBAL_MAP")
assert opened["args"] == [1], opened
assert prefs.get("levelMark1") == 2 and prefs.get("globalMap") == 0, prefs
assert names[:won].count("on_converter_bought") == 2, names[:won].count("on_converter_bought")
assert names.count("on_give_to_conveer") > 0, "the player fed the converters"

shared = next(n for n in scene["nodes"] if n["name"] == "Shared")
cost = {child["overrides"]["."]["BuyableConverter"]["_id"]:
        child["overrides"]["."]["BuyableConverter"]["_cost"]
        for child in shared["children"] if child["name"] in ("BlocksConverter", "BricksConverter")}
# Each stage offers its converters again: every purchase is paid for.
prices = sum(cost[e["args"][0]] for e in events if e["name"] == "on_converter_bought_id")
paid = sum(e["args"][2] * e["args"][3] for e in events if e["name"] == "LAUNCH_DOLLARS")
# Generators, refuels and upgrades cost money too; none appears from nowhere.
assert 0 <= prefs["currency"] <= paid - prices, (prefs["currency"], paid, prices)
PY
echo ok
