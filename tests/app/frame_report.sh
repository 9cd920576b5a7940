#!/usr/bin/env bash
# An offscreen run with --frame-report draws every frame and writes one time a line; each way
# of smoothing edges renders, at full size and scaled; flags that cannot work together or out of
# range are refused with a message.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY

# Each way of smoothing, and a smaller world smoothed or not, with either shadows.
runs=(
    "auto|--anti-aliasing auto"
    "msaa|--anti-aliasing msaa"
    "fxaa|--anti-aliasing fxaa --render-scale 1 --shadows soft"
    "none|--anti-aliasing none --render-scale 1"
    "scaled-fxaa|--anti-aliasing fxaa --render-scale 0.5 --shadows hard"
    "scaled|--anti-aliasing none --render-scale 0.25 --shadows soft"
)
for run in "${runs[@]}"; do
    name="${run%%|*}"
    # shellcheck disable=SC2086
    "$bin" --scene render --seconds 0.1 --offscreen ${run#*|} \
        --frame-report "$dir/$name.txt" --screenshot "$dir/$name.png" --data-dir "$dir/$name" \
        --log-level warn
done

python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
for aa in ("auto", "msaa", "fxaa", "none", "scaled-fxaa", "scaled"):
    times = [float(line) for line in open(f"{d}/{aa}.txt")]
    # 0.1 s at a fixed 1/60 s a frame: every one of the 6 frames was drawn and timed.
    assert len(times) == 6, (aa, len(times))
    assert all(t > 0 for t in times), (aa, times)
PY

expect_refused() {  # the flag the message must name, then the arguments
    local flag="$1"; shift
    if "$bin" "$@" 2>"$dir/err.txt"; then echo "accepted: $*"; exit 1; fi
    grep -q -- "$flag" "$dir/err.txt" || { cat "$dir/err.txt"; exit 1; }
}
expect_refused --frame-report --headless --seconds 1 --frame-report "$dir/x.txt"
expect_refused --offscreen --headless --offscreen --seconds 1
expect_refused --seconds --offscreen
expect_refused --anti-aliasing --anti-aliasing ssaa --seconds 1
expect_refused --render-scale --render-scale 0.1 --seconds 1
expect_refused --render-scale --render-scale half --seconds 1
expect_refused --render-scale --render-scale nan --seconds 1
expect_refused --shadows --shadows none --seconds 1
expect_refused missing/x.txt --scene render --seconds 0.1 --offscreen \
    --frame-report "$dir/missing/x.txt" --data-dir "$dir/m"
echo ok
