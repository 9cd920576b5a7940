#!/usr/bin/env bash
# Renders the lit sample scene offscreen (no display needed) and checks the PNG, which is a
# phone's 720 x 1280 unless --window-size says otherwise; checks that an offscreen run plays out
# exactly like a headless one, and that bad screenshot flags fail with a message.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY

"$bin" --scene render --seconds 3 --screenshot "$dir/shot.png" --data-dir "$dir/a" \
    --log-level warn --dump-state "$dir/offscreen.json"
"$bin" --scene render --seconds 0.2 --window-size 1280x720 --screenshot "$dir/wide.png" \
    --data-dir "$dir/w" --log-level warn
"$bin" --headless --scene render --seconds 3 --data-dir "$dir/b" --log-level warn \
    --dump-state "$dir/headless.json"

python3 - "$dir/shot.png" "$dir/offscreen.json" "$dir/headless.json" "$dir/wide.png" <<'PY'
import json, struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert (depth, color) == (8, 6), "expected 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows

width, height, rows = read_png(sys.argv[1])
assert (width, height) == (720, 1280), (width, height)
assert read_png(sys.argv[4])[:2] == (1280, 720), "--window-size did not size the screenshot"
colours = {row[x:x + 3] for row in rows[::8] for x in range(0, width * 4, 32)}
assert len(colours) > 500, f"only {len(colours)} colours: the scene did not render"
grass = sum(1 for row in rows[::8] for x in range(0, width * 4, 32) if row[x + 1] > row[x] + 30)
assert grass > len(rows[::8]) * width // 8 // 4, "the lit ground is missing"

offscreen, headless = (json.load(open(p)) for p in sys.argv[2:4])
for key in ("scene", "frame", "gameTime"):
    assert offscreen[key] == headless[key], (key, offscreen[key], headless[key])
PY

if "$bin" --headless --screenshot "$dir/x.png" --seconds 1 2>"$dir/err.txt"; then
    echo "--headless with --screenshot accepted"; exit 1
fi
grep -q -- "--screenshot" "$dir/err.txt"
if "$bin" --screenshot "$dir/x.png" 2>"$dir/err.txt"; then
    echo "--screenshot without --seconds accepted"; exit 1
fi
grep -q -- "--seconds" "$dir/err.txt"
if "$bin" --scene render --seconds 0.1 --screenshot "$dir/missing/x.png" --data-dir "$dir/c" \
    --log-level off 2>"$dir/err.txt"; then
    echo "an unwritable screenshot reported success"; exit 1
fi
grep -q "missing/x.png" "$dir/err.txt"
echo ok
