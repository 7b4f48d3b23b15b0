#!/usr/bin/env bash
# The movement stick from outside: in the hero playground, "pad Joystick 0 1 2" walks the hero
# forward (away from the camera, +z) for two seconds at its walking speed of 4 m/s, about 8 m,
# on the ground; "dump state" shows the hero where it went, the stick at rest again and the
# controls on screen.
# Usage: movement_blackbox.sh PATH_TO_SUPERHERO
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/data"
printf 'watch Hero\nframes 5\ndump state\npad Joystick 0 1 2\nframes 2\ndump state\n' \
    >"$work/walk.txt"
"$game" --headless --data-dir "$work/data" --scene HeroPlayground --script "$work/walk.txt" \
    >"$work/walk.out" 2>"$work/walk.log" || fail "the run failed: $(tail -3 "$work/walk.log")"
before=$(sed -n 1p "$work/walk.out")
after=$(sed -n 2p "$work/walk.out")
echo "$before" | grep -qF '"Joystick":{"kind":"stick","active":true,"x":0.0,"y":0.0}' ||
    fail "the stick is not on screen at rest: $before"
echo "$before" | grep -qF '"Sprint":{"kind":"button","active":true,"held":false}' ||
    fail "the sprint button is not on screen: $before"
# The hero's position: [x, y, z] after "Hero":{"position":
read -r x y z < <(echo "$after" | sed -n 's/.*"Hero":{"position":\[\([^]]*\)\].*/\1/p' | tr ',' ' ')
[ -n "${z:-}" ] || fail "no hero position in: $after"
awk -v x="$x" -v y="$y" -v z="$z" 'BEGIN {
    exit !(z > 7.5 && z < 8.5 && x > -0.05 && x < 0.05 && y > -0.05 && y < 0.1) }' ||
    fail "the hero is at $x, $y, $z after 2 s of stick forward; expected about 0, 0, 8"
echo "$after" | grep -qF '"Joystick":{"kind":"stick","active":true,"x":0.0,"y":0.0}' ||
    fail "the stick did not come to rest: $after"
# The follow camera came along: 4 m behind the hero, looking at its head.
echo "$after" | grep -qF '"rig":"FollowCamera"' || fail "the follow rig does not drive the camera: $after"
read -r lz < <(echo "$after" | sed -n 's/.*"camera":{[^}]*"lookAt":\[[^,]*,[^,]*,\([^]]*\)\].*/\1/p')
read -r cz < <(echo "$after" | sed -n 's/.*"camera":{"position":\[[^,]*,[^,]*,\([^]]*\)\].*/\1/p')
awk -v l="${lz:-x}" -v c="${cz:-x}" 'BEGIN { exit !(l > 7.5 && l < 8.5 && c > 3.5 && c < 4.5) }' ||
    fail "the camera is at z $cz looking at z $lz; expected about 4 and 8: $after"
echo "movement black box: ok"
