#!/usr/bin/env bash
# The first level as a new player sees it: plays it once headless with the --guided pilot (a
# player who follows only the on-screen arrows and taps where the hand points) to find when
# each guidance step comes, then renders the same run offscreen (same seed) up to each of those
# moments and writes one PNG per step into OUT (default guided-shots/).
#
# usage: scripts/guided-screenshots.sh [BINARY] [OUT]   (BINARY: build/debug/app/brickhaul)
set -euo pipefail
bin="${1:-build/debug/app/brickhaul}"
out="${2:-guided-shots}"
seed=1
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY

"$bin" --headless --guided --seed "$seed" --seconds 240 --data-dir "$work/data" \
    --log-level warn --trace-events "$work/trace.jsonl" >/dev/null
generator_seconds="$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(next(c["_time"] for c in d["components"] if c["type"]=="Generator"))' \
    "$(dirname "$0")/../content/prefabs/production/generator.prefab.json")"

python3 - "$work/trace.jsonl" "$generator_seconds" >"$work/moments.txt" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
refuel_after = float(sys.argv[2])

def first(name, after=0.0, arg=None):
    for e in events:
        if e["name"] == name and e["time"] >= after and (arg is None or arg in str(e["args"])):
            return e["time"]
    sys.exit(f"no {name} in the run")

start = first("START_TUTORIAL")
offered = first("on_first_block_item_active")
bought = first("on_converter_bought")
generator = first("START_GENERATOR_TUTORIAL")
generator_bought = first("on_generator_bought")
moments = [
    ("01-map-hand-on-the-first-level", first("START_POINTING") + 0.4),
    ("02-demolition-build-button", first("BUILD_BUTTON_CLICKED") - 0.3),
    ("03-step0-arrow-to-the-planks", start + 2.0),
    ("04-step0-arrow-to-the-first-piece", first("on_part_offloaded", start) - 0.8),
    ("05-step2-arrow-and-hand-to-the-converter-offer", offered + 2.0),
    ("06-step2-arrow-back-to-the-planks", bought + 1.0),
    ("07-step2-arrow-to-the-converter-input", first("on_take_from_spawn", bought) + 1.0),
    ("08-step2-arrow-to-the-converter-output", first("on_give_to_conveer", bought) + 1.0),
    ("09-step2-arrow-to-the-first-block-piece", first("on_take_from_conveer", bought) + 1.0),
    ("10-shop-arrow-to-the-upgrade-shop", first("START_ARROW_POINTING", 0, "UpgradeShop") + 1.0),
    ("11-shop-hand-on-the-upgrade", first("START_POINTING", 0, "Speed/Buy") + 1.0),
    ("12-shop-hand-on-close", first("START_POINTING", 0, "Panel/Close") + 0.8),
    ("13-step3-camera-on-the-generator", generator + 1.0),
    ("14-step3-hand-on-the-generator-place", generator + 3.0),
    ("15-step3-hand-on-the-generator-offer", generator_bought - 0.2),
    ("16-step3-hand-on-the-refuel", generator_bought + refuel_after + 1.0),
    ("17-stage0-won", first("FINAL_ITEM_COMPLETED") + 1.0),
]
# A stage won before the generator ran dry ends the tutorial there: no refuel to show.
won = moments[-1][1]
moments = [m for m in moments if m[1] <= won]
for name, seconds in moments:
    print(name, f"{seconds:.2f}")
PY

while read -r name seconds; do
    "$bin" --guided --seed "$seed" --seconds "$seconds" --data-dir "$work/shot-$name" \
        --log-level warn --screenshot "$out/$name.png" >/dev/null
    echo "$out/$name.png ($seconds s)"
done <"$work/moments.txt"
