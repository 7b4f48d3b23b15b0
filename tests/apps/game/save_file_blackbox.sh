#!/usr/bin/env bash
# The save file from outside: a first run creates it, an edited coin balance is detected and
# reset on the next run, an edited music volume is kept.
# Usage: save_file_blackbox.sh PATH_TO_SUPERHERO
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" --headless --data-dir "$data" --seconds 1 2>"$data/first.log"
[ -f "$data/SavedGame.json" ] || fail "the first run did not create SavedGame.json"
grep -q '^\[info\] Ostrel: .*created at' "$data/first.log" || fail "no \"created at\" line"

# Raise the coins by hand: the hash no longer matches, so progress resets.
sed -i 's/"Coins": [0-9]*/"Coins": 1000/' "$data/SavedGame.json"
"$game" --headless --data-dir "$data" --seconds 1 2>"$data/second.log"
grep -q 'Save file modification detected, Resetting your progress !' "$data/second.log" ||
    fail "the edited coins were not detected"
grep -q '"Coins": 0' "$data/SavedGame.json" || fail "the record was not reset"

# Settings are outside the tamper check: an edited volume survives.
sed -i 's/"MusicVolume": [0-9.]*/"MusicVolume": 0.25/' "$data/SavedGame.json"
printf 'wait 0.2\ndump state\n' >"$data/dump.txt"
"$game" --headless --data-dir "$data" --script "$data/dump.txt" >"$data/third.out" 2>"$data/third.log"
if grep -q 'Save file modification detected' "$data/third.log"; then
    fail "an edited volume reset the progress"
fi
grep -q '"MusicVolume":0.25' "$data/third.out" || fail "dump state does not show the kept volume"
grep -q '"gameManager":{' "$data/third.out" || fail "dump state has no game manager"
echo "save file black box: ok"
