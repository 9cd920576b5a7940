#!/usr/bin/env bash
# Bad flags and broken content end the run with a message naming what is wrong and a non-zero
# exit code; none of them crashes or hangs. One row a case: exit code, text the message must
# hold, then the arguments.
set -uo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
touch "$dir/plain"
mkdir "$dir/folder"
python3 -c 'print("[" * 30000 + "]" * 30000)' >"$dir/deep.json"

# Content copies, each broken in one file that a later scene than the first loads.
content="$(dirname "$bin")/../share/brickhaul/content"
level=scenes/Level_Large_Bulldozer_2.9.scene.json
broken() {  # name, then a python statement over `text` (the file's text) and `path`
    mkdir -p "$dir/$1" && cp -r "$content/." "$dir/$1/" && chmod -R u+w "$dir/$1"
    python3 - "$dir/$1/$2" "$3" <<'PY'
import re, sys
path, edit = sys.argv[1], sys.argv[2]
text = open(path).read()
exec(edit)
open(path, "w").write(text)
PY
}
broken truncated "$level" 'text = text[:700]'
broken wrongtype "$level" 'text = re.sub(r"\"amount\": \d+", "\"amount\": \"sixty\"", text, count=1)'
broken noprefab "$level" 'text = text.replace("player/joystick_canvas.prefab", "player/none.prefab", 1)'
broken badprefab prefabs/economy/money.prefab.json 'text = text[:len(text) // 2]'

failures=0
check() {
    local code="$1" text="$2"
    shift 2
    timeout 120 "$bin" --headless --data-dir "${data:-$dir/data}" --log-level off "$@" \
        >"$dir/out.txt" 2>"$dir/err.txt"
    local got=$?
    if [ "$got" -ne "$code" ] || ! grep -qF -- "$text" "$dir/err.txt"; then
        echo "FAIL [$*]: exit $got (want $code), stderr:"
        sed 's/^/    /' "$dir/err.txt" | head -5
        echo "    wanted: $text"
        failures=$((failures + 1))
    fi
}

check 2 "'nan' is not a positive, finite number of seconds" --seconds nan
check 2 "'inf' is not a positive, finite number of seconds" --seconds inf
check 2 "'-1' is not a positive, finite number of seconds" --seconds -1
check 2 "'-1' is not a whole number from 0 to 18446744073709551615" --seed -1 --seconds 1
check 2 "'18446744073709551616' is not a whole number from 0 to 18446744073709551615" \
    --seed 18446744073709551616 --seconds 1
check 2 "'12x' is not a whole number" --seed 12x --seconds 1
check 2 "'720' is not WIDTHxHEIGHT in whole pixels, each from 64 to 8192" --window-size 720 --seconds 1
check 2 "'0x1280' is not WIDTHxHEIGHT" --window-size 0x1280 --seconds 1
check 2 "'720x99999' is not WIDTHxHEIGHT" --window-size 720x99999 --seconds 1
check 2 "'720x-5' is not WIDTHxHEIGHT" --window-size 720x-5 --seconds 1
check 2 "'wide' is not WIDTHxHEIGHT" --window-size wide --seconds 1
check 2 "cannot write the log file '$dir/folder': it is a directory" \
    --log-file "$dir/folder" --seconds 1
check 2 "cannot write the log file '$dir/plain/log.txt': Not a directory" \
    --log-file "$dir/plain/log.txt" --seconds 1
check 2 "cannot write the state dump '$dir/plain/s.json': Not a directory" \
    --dump-state "$dir/plain/s.json" --seconds 1
check 2 "cannot write the event trace '$dir/folder'" --trace-events "$dir/folder" --seconds 1
check 2 "nested deeper than 200" --input-script "$dir/deep.json" --seconds 1
check 1 "$level: line" --content-dir "$dir/truncated" --seconds 30
check 1 "amount" --content-dir "$dir/wrongtype" --seconds 30
check 1 "player/none.prefab.json" --content-dir "$dir/noprefab" --seconds 30
check 1 "prefabs/economy/money.prefab.json" --content-dir "$dir/badprefab" --seconds 30
# Nothing was left behind by the refused runs.
test ! -e "$dir/plain/s.json" && test -z "$(ls "$dir/folder")" || {
    echo "FAIL: a refused run wrote its output"
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ] && echo ok
exit "$failures"
