#!/usr/bin/env bash
# The disk fills up during play: the data directory is a small tmpfs that a filler file takes
# up while the game runs. The game keeps playing, shows that progress cannot be saved, ends with
# an error, and loses nothing it had stored; once there is room again, the next run saves.
# Mounting needs root: elsewhere the test is skipped (exit 77) with the reason.
set -uo pipefail
bin="$1"
dir="$(mktemp -d)"
disk="$dir/disk"
mkdir -p "$disk"
cleanup() { umount "$disk" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; sed 's/^/    /' "$dir/err.txt" | head -8; exit 1; }

if ! mount -t tmpfs -o size=4m tmpfs "$disk" 2>"$dir/mount.txt"; then
    echo "skipped: cannot mount a small tmpfs here ($(head -1 "$dir/mount.txt"))"
    exit 77
fi
data="$disk/data"
run() { timeout 300 "$bin" --headless --autoplay --data-dir "$data" --log-level off "$@" 2>"$dir/err.txt"; }

# Everything stored, one "table:key=value" line each; fails on a damaged file.
stored() {
    python3 - "$data/progress.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "damaged"
for key, value in db.execute("SELECT key, value FROM prefs"):
    print(f"prefs:{key}={value}")
for key, value in db.execute("SELECT id, data FROM saves"):
    print(f"saves:{key}={value}")
PY
}

run --seconds 20 || fail "the first run failed"
stored >"$dir/first.txt" || fail "the first run's store cannot be read"
[ -s "$dir/first.txt" ] || fail "the first run stored nothing"

# The disk fills a moment into the next run, while the pilot is delivering parts.
run --seconds 120 --dump-state "$dir/state.json" &
game=$!
for _ in $(seq 100); do [ -e "$data/progress.db-wal" ] && break; sleep 0.05; done
dd if=/dev/zero of="$disk/filler" bs=64k 2>/dev/null
wait "$game"
code=$?
[ "$code" -eq 1 ] || fail "a run on a full disk exited $code, not 1"
grep -qF "progress cannot be saved; it is kept and retried" "$dir/err.txt" || fail "no notice"
grep -qE "progress could not be saved: [0-9]+ changes are lost" "$dir/err.txt" ||
    fail "the loss was not reported at exit"
grep -qF '"saveNoticeShown": true' "$dir/state.json" || fail "the notice was not on screen"

rm -f "$disk/filler"
stored >"$dir/after.txt" || fail "the store was damaged by the full disk"
# Every key stored before is still there (play may have raised some values since).
missing=$(cut -d= -f1 "$dir/first.txt" | sort -u | comm -23 - <(cut -d= -f1 "$dir/after.txt" | sort -u))
[ -z "$missing" ] || fail "stored progress was lost: $missing"

run --seconds 2 || fail "the run after the disk had room again failed"
echo ok
