#!/usr/bin/env bash
# Storage faults during a run reach the player: a second game on one data directory is
# refused, and progress that cannot be written (another program holds the database's lock)
# is announced, on screen too, and makes the run end with an error instead of being dropped.
set -uo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; sed 's/^/    /' "$dir/err.txt" | head -8; exit 1; }

run() { timeout 300 "$bin" --headless --autoplay --data-dir "$dir/data" --log-level off "$@" 2>"$dir/err.txt"; }

run --seconds 2 || fail "a plain run failed"

# A second game while the first runs.
"$bin" --headless --data-dir "$dir/data" --log-level off --seconds 100000 2>/dev/null &
first=$!
sleep 1
run --seconds 1
code=$?
kill "$first"; wait "$first" 2>/dev/null
[ "$code" -eq 1 ] || fail "a second game exited $code, not 1"
grep -qF "another game is running on the data directory '$dir/data'" "$dir/err.txt" ||
    fail "the second game did not say why"

# Another program holds the write lock for the whole run.
python3 - "$dir/data/progress.db" "$dir/locked" <<'PY' &
import sqlite3, sys, time, os
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
db.execute("INSERT OR REPLACE INTO prefs VALUES('foreign', 1)")
open(sys.argv[2], "w").close()
time.sleep(600)
PY
holder=$!
for _ in $(seq 100); do [ -e "$dir/locked" ] && break; sleep 0.1; done
run --seconds 20 --dump-state "$dir/locked.json"
code=$?
kill "$holder"; wait "$holder" 2>/dev/null
[ "$code" -eq 1 ] || fail "a run that could not save exited $code, not 1"
grep -qF "progress cannot be saved; it is kept and retried" "$dir/err.txt" || fail "no notice"
grep -qE "progress could not be saved: [0-9]+ changes are lost" "$dir/err.txt" ||
    fail "the loss was not reported at exit"
grep -qF '"saveNoticeShown": true' "$dir/locked.json" || fail "the notice was not on screen"

# With the lock gone the same data directory saves again.
run --seconds 2 || fail "the run after the lock failed"
echo ok
