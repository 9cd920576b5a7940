#!/usr/bin/env bash
# Installs the game to a temporary prefix, moves the installation elsewhere, and runs it from
# an unrelated folder: it must find its own content and reach the level scene, and must not
# carry the source tree's path. Then: a content folder that cannot serve is a clear error.
set -euo pipefail
bin="$1"
build="$(cd "$(dirname "$bin")/.." && pwd)"
source_content="$(readlink -f "$build/share/brickhaul/content")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

cmake --install "$build" --prefix "$dir/first" >/dev/null
mv "$dir/first" "$dir/moved"
installed="$dir/moved/bin/brickhaul"
test -f "$dir/moved/share/applications/brickhaul.desktop"
test -f "$dir/moved/share/icons/hicolor/scalable/apps/brickhaul.svg"

if grep -qaF "$source_content" "$installed"; then
    echo "the installed executable names the source tree's content folder"; exit 1
fi

mkdir "$dir/elsewhere"
(cd "$dir/elsewhere" && env -u BRICKHAUL_CONTENT_DIR "$installed" --headless --seconds 3 \
    --data-dir "$dir/data" --log-level warn --dump-state "$dir/s.json")
python3 - "$dir/s.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
assert state["scene"] == "Level_Large_Bulldozer_2.9", state["scene"]
PY

"$installed" --version | grep -q "^brickhaul [0-9]"
"$installed" --help | grep -q -- "--content-dir"

# A named folder that is not content is refused, naming it and why; nothing is created.
mkdir "$dir/empty"
if BRICKHAUL_CONTENT_DIR="$dir/empty" "$installed" --headless --seconds 1 \
    --data-dir "$dir/data2" 2>"$dir/err.txt"; then
    echo "a content folder without build.json was accepted"; exit 1
fi
grep -q "no content folder found" "$dir/err.txt"
grep -qF "$dir/empty (BRICKHAUL_CONTENT_DIR: no build.json in it)" "$dir/err.txt"
test ! -e "$dir/data2/progress.db"
echo ok
