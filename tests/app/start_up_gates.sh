#!/usr/bin/env bash
# A fresh install passes the login and connectivity gates headless and reaches the level scene:
# the trace shows ON_LEVEL_LOADED and the state holds the level-start guard. A second run on the
# same data directory does not report the level start again. Debug-level runs keep their log.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --seconds 10 --data-dir "$dir/data" \
    --dump-state "$dir/s.json" --trace-events "$dir/e.jsonl" 2>"$dir/first.log"
python3 - "$dir/s.json" "$dir/e.jsonl" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
assert state["scene"] == "Level_Large_Bulldozer_2.9", state["scene"]
assert state["prefs"].get("Level_Start_Event_Sent_0") == 1, state["prefs"]
names = [json.loads(line)["name"] for line in open(sys.argv[2])]
assert names.count("ON_LEVEL_LOADED") == 1, names
PY
# The log output is switched off in the loader scene: the level's start is not printed.
if grep -q "LogEvent====" "$dir/first.log"; then echo "log output stayed on"; exit 1; fi

"$bin" --headless --seconds 10 --data-dir "$dir/data" --log-level debug \
    --dump-state "$dir/s2.json" --trace-events "$dir/e2.jsonl" 2>"$dir/second.log"
python3 - "$dir/s2.json" "$dir/e2.jsonl" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
assert state["scene"] == "Level_Large_Bulldozer_2.9", state["scene"]
assert state["prefs"].get("Level_Start_Event_Sent_0") == 1, state["prefs"]
names = [json.loads(line)["name"] for line in open(sys.argv[2])]
# Closed on the first-level map, the game reopens it and waits for its play button.
assert "LOCK_MOVEMENT" in names and "ON_LEVEL_LOADED" not in names, names
PY
grep -q "scene 'Level_Large_Bulldozer_2.9' loaded" "$dir/second.log"
if grep -q "LogEvent====Level_start" "$dir/second.log"; then
    echo "the level start was reported again"; exit 1
fi

# A fresh install with debug logging shows the report itself.
"$bin" --headless --seconds 3 --data-dir "$dir/fresh" --log-level debug 2>"$dir/third.log"
test "$(grep -c "LogEvent====Level_start 0" "$dir/third.log")" = 1
echo ok
