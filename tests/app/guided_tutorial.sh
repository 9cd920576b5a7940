#!/usr/bin/env bash
# A new player who knows nothing of the game (--guided: it goes only where the screen's arrows
# and hand show, and taps only what the hand points at) plays the first map through to the end
# of stage 0 (about 200 s, a little more with the restart). The hand's taps buy the first
# converter, walk through the upgrade shop and take the free generator; the stage is won before
# the generator runs dry, so its refuel never comes and leaving the stage ends the tutorial. It
# stores steps 0, 2 and 3 (the selling step is off by default), as the pilot's autoplay does.
# The game is quit after the building step and started again: the tutorial resumes at the
# converter and still ends. Combining --guided with --autoplay is refused.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
data="$dir/data"

steps() {
    python3 - "$1" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))["prefs"]
print(sorted(int(k.rsplit("_", 1)[1]) for k, v in prefs.items()
             if k.startswith("is_tutorial_completed_") and v == 1))
PY
}

"$bin" --headless --guided --seconds 30 --data-dir "$data" --log-level warn \
    --dump-state "$dir/first.json"
test "$(steps "$dir/first.json")" = "[0]" || { echo "after building: $(steps "$dir/first.json")"; exit 1; }

"$bin" --headless --guided --seconds 240 --data-dir "$data" --log-level debug \
    --log-file "$dir/log.txt" --dump-state "$dir/second.json" --trace-events "$dir/second.jsonl" \
    >/dev/null 2>&1
test "$(steps "$dir/second.json")" = "[0, 2, 3]" || { echo "at the end: $(steps "$dir/second.json")"; exit 1; }
python3 - "$dir/second.jsonl" "$dir/log.txt" <<'PY'
import json, sys
names = [json.loads(line)["name"] for line in open(sys.argv[1])]
for event in ("on_converter_bought", "START_GENERATOR_TUTORIAL", "FINAL_ITEM_COMPLETED"):
    assert event in names, event
assert names.index("on_converter_bought") < names.index("START_GENERATOR_TUTORIAL") \
    < names.index("FINAL_ITEM_COMPLETED"), "the steps in order"
tapped = [line.split("guided: tapped ", 1)[1].split(" ")[0]
          for line in open(sys.argv[2]) if "guided: tapped " in line]
# The converter's offer, the shop's upgrade and close, the generator's offer.
for button in ("BlocksConverter/Offer/Panel/BuyButton", "UpgradeShop/Canvas/Frame/Panel/Speed/Buy",
               "UpgradeShop/Canvas/Frame/Panel/Close", "Generators/Slot0/Offer/Panel/FreeButton"):
    assert any(path.endswith(button) for path in tapped), (button, tapped)
PY

if "$bin" --headless --guided --autoplay --seconds 1 --data-dir "$dir/other" 2>"$dir/err.txt"; then
    echo "two pilots were accepted"; exit 1
fi
grep -q -- "--guided and --autoplay" "$dir/err.txt"
echo ok
