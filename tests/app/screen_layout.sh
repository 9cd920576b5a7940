#!/usr/bin/env bash
# Lays the level's screens out on a phone (720x1280, 1080x1920), a landscape window (1280x720,
# 1920x1080) and a square one, headless, and checks the UI's own rectangles from the state
# dump: every button shown lies whole on screen (a button inside a scroll view may be cut by
# its viewport, never by the screen), and each screen's own buttons are not covered (the
# banner, the sponsor's panel, the HUD's corner buttons); the on-screen joystick stays below the
# builder's feet, never over him. The level's HUD blocks (the carried parts' counters, the level
# bar, the task panel, the balance, the corner buttons) lie apart, and no world label (a counter,
# a timer, a money pop-up) covers a button of an offer or another label; the sponsor's panel
# leaves each dialog whole. Screens: the map with its play button,
# the settings pop-up, the no-ads pop-up, the upgrade shop (the builder walks into it) and, in
# debug builds (its cheat), the win screen.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# A save on the first stage with its demolition done and the map closed.
"$bin" --headless --seconds 5 --data-dir "$dir/base" --log-level off
python3 - "$dir/base/progress.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?)",
               [("additionalMechanic_0", 1), ("globalMap", 0), ("currency", 500)])
db.commit()
PY
rm -f "$dir/base/progress.lock"

script() {  # name, then the presses as "time:widget"
    local name="$1" sep=""
    shift
    { echo '{ "events": ['
      for p in "$@"; do printf '%s{ "time": %s, "press": "%s" }\n' "$sep" "${p%%:*}" "${p#*:}"; sep=","; done
      echo '] }'; } >"$dir/$name.json"
}
script map 4.5:GlobalMap/Screen/Scroll/Viewport/Content/Mark0
script settings 4.0:HUD/Settings/OpenButton
script noads 4.0:NoAdsCanvas/OpenButton
script win 4.0:Cheat/Toggle 4.5:Cheat/Buttons/WinStage 5.0:Cheat/Toggle
cat >"$dir/shop.json" <<'JSON'
{ "events": [ { "time": 4.0, "joystick": [-0.64, -0.76] }, { "time": 5.8, "joystick": null } ] }
JSON

cases=()
for size in 720x1280 1080x1920 1280x720 1920x1080 1000x1000; do
    for screen in map settings noads shop win; do
        data="$dir/$screen-$size"
        if [ "$screen" = map ]; then mkdir -p "$data"; else cp -r "$dir/base" "$data"; fi
        seconds=5.5
        [ "$screen" = win ] || [ "$screen" = shop ] && seconds=6.5
        "$bin" --headless --seconds "$seconds" --window-size "$size" --data-dir "$data" \
            --log-level off --input-script "$dir/$screen.json" --dump-state "$data.json" &
        cases+=("$screen" "$data.json")
    done
    wait
done

python3 - "${cases[@]}" <<'PY'
import json, sys
# The buttons that show each screen is up, and must be reachable by a tap.
own = {
    "map": ["GlobalMap/Screen/PlayButton"],
    "settings": ["HUD/Settings/PopUp/Close", "HUD/Settings/PopUp/LanguageRow/Russian"],
    "noads": ["NoAdsCanvas/Frame/PopUp/Purchase", "NoAdsCanvas/Frame/PopUp/Close"],
    "shop": ["Shared/UpgradeShop/Canvas/Frame/Panel/Close",
             "Shared/UpgradeShop/Canvas/Frame/Panel/Capacity/Reward"],
    "win": ["WinScreen/Panel/NextButton"],
}
# Blocks of the level's HUD that must lie apart, each what its graphics show together.
hud_blocks = ["HUD/Screen/Resources/" + kind + "Counter"
              for kind in ("Plank", "Block", "Brick", "Metal", "Plastic")] + [
    "LevelProgressBar/Bar", "HUD/TasksPanel/Panel", "HUD/Currency/Counter",
    "HUD/Settings/OpenButton", "NoAdsCanvas/OpenButton"]

def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]

def union(rects):
    return [min(r[0] for r in rects), min(r[1] for r in rects),
            max(r[2] for r in rects), max(r[3] for r in rects)]

def under(path, prefix):
    return path == prefix or path.startswith(prefix + "/")

def shows(ui, prefix):
    """What the graphics under `prefix` cover together, or None when none is drawn."""
    rects = [g["rect"] for g in ui["graphics"] if prefix and under(g["path"], prefix)]
    return union(rects) if rects else None

def rounded(rect):
    return [round(v) for v in rect]

# Each screen's dialog, which the sponsor's panel below it must leave whole.
dialog = {
    "settings": "HUD/Settings/PopUp",
    "noads": "NoAdsCanvas/Frame/PopUp",
    "shop": "Shared/UpgradeShop/Canvas/Frame/Panel",
    "win": "WinScreen/Panel",
}
sponsor = "DesktopChannel/BigNative"

failures = []
args = sys.argv[1:]
for screen, path in zip(args[::2], args[1::2]):
    state = json.load(open(path))
    ui = state["ui"]
    width, height = ui["screen"]
    where = f"{screen} at {width}x{height}"
    shown = {b["path"]: b for b in ui["buttons"]}
    if screen == "win" and "Cheat/Toggle" not in shown:
        continue  # a release build has no cheat to win with
    for b in ui["buttons"]:
        left, top, right, bottom = b["rect"]
        inside = left >= -0.5 and top >= -0.5 and right <= width + 0.5 and bottom <= height + 0.5
        if b["masked"]:
            inside = right > 0 and bottom > 0 and left < width and top < height
        if not inside:
            failures.append(f"{where}: {b['path']} lies at {[round(v) for v in b['rect']]}")
    feet = (state["player"] or {}).get("screen")
    on_screen = feet and 0 <= feet[0] <= width and 0 <= feet[1] <= height
    for stick in ui["joysticks"] if on_screen else []:
        if stick["rect"][1] <= feet[1]:
            failures.append(f"{where}: {stick['path']} at {[round(v) for v in stick['rect']]} "
                            f"covers the builder at {[round(v) for v in feet]}")
    blocks = {name: shows(ui, name) for name in hud_blocks if shows(ui, name)}
    names = sorted(blocks)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if not under(b, a) and overlap(blocks[a], blocks[b]):
                failures.append(f"{where}: {a} at {rounded(blocks[a])} covers {b} at "
                                f"{rounded(blocks[b])}")
    box, ad = shows(ui, dialog.get(screen, "")), shows(ui, sponsor)
    if box and ad and overlap(box, ad):
        failures.append(f"{where}: {sponsor} at {rounded(ad)} covers {dialog[screen]} at "
                        f"{rounded(box)}")
    offers = [l["path"] for l in ui["labels"] if l["fixed"]]
    for label in ui["labels"]:
        for b in ui["buttons"]:
            if under(b["path"], label["path"]) or not any(under(b["path"], o) for o in offers):
                continue
            if overlap(label["rect"], b["rect"]):
                failures.append(f"{where}: {label['path']} at {rounded(label['rect'])} covers "
                                f"{b['path']} at {rounded(b['rect'])}")
    for name in own[screen]:
        if name not in shown:
            failures.append(f"{where}: {name} is not shown; shown: {sorted(shown)}")
        elif not shown[name]["reachable"]:
            failures.append(f"{where}: {name} is covered")
assert not failures, "\n".join(failures)
PY
echo ok
