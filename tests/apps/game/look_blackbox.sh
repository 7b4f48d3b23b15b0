#!/usr/bin/env bash
# The look pad from outside: in the city, "pad Touchpad 1 0 0.5" swipes right for half a
# second, which at the authored look speed (200 degrees per unit per second) and the default
# sensitivity turns the follow camera 100 degrees round the hero: from 4 m behind it (-z) to
# nearly 4 m on its left (-x), still looking at its head.
# Usage: look_blackbox.sh PATH_TO_SUPERHERO
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/data"
printf 'frames 10\ndump state\npad Touchpad 1 0 0.5\nframes 2\ndump state\n' >"$work/look.txt"
"$game" --headless --data-dir "$work/data" --scene GamePlayScene --script "$work/look.txt" \
    >"$work/look.out" 2>"$work/look.log" || fail "the run failed: $(tail -3 "$work/look.log")"
camera() { sed -n "$1p" "$work/look.out" | sed -n 's/.*"camera":{"position":\[\([^]]*\)\].*/\1/p' | tr ',' ' '; }
read -r bx by bz < <(camera 1)
read -r ax ay az < <(camera 2)
[ -n "${bz:-}" ] && [ -n "${az:-}" ] || fail "no camera position in: $(cat "$work/look.out")"
awk -v x="$bx" -v z="$bz" 'BEGIN { exit !(x > -0.05 && x < 0.05 && z > -14.1 && z < -13.9) }' ||
    fail "before the swipe the camera is at $bx, $bz; expected 4 m behind the hero at 0, -14"
awk -v x="$ax" -v z="$az" 'BEGIN { exit !(x > -4.0 && x < -3.85 && z > -9.4 && z < -9.2) }' ||
    fail "after the swipe the camera is at $ax, $az; expected about -3.94, -9.31"
sed -n 2p "$work/look.out" | grep -qE '"lookAt":\[0\.0,1\.6[0-9]*,-10\.0\]' ||
    fail "the camera no longer looks at the hero's head: $(sed -n 2p "$work/look.out")"
echo "look black box: ok"
