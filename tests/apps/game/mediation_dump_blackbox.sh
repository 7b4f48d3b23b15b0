#!/usr/bin/env bash
# The mediation settings from outside: a run's "dump state" shows the settings the game loaded
# (the authored asset, with the project settings' platform and brand pushed in), and the
# --ads-fill flag is refused when it names no fill.
# Usage: mediation_dump_blackbox.sh PATH_TO_SUPERHERO
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'wait 0.5\ndump state\n' >"$data/dump.txt"
"$game" --headless --data-dir "$data" --ads-fill none --script "$data/dump.txt" \
    >"$data/run.out" 2>"$data/run.log"
grep -q 'INSTANCE CREATED' "$data/run.log" || fail "the mediation settings were not loaded"
grep -q '"mediationSettings":{"platform":"Google","brand":"Amberfall","mediationKey":"authored-google-key"' \
    "$data/run.out" || fail "dump state does not show the mediation settings"
grep -q '"timerValue":20' "$data/run.out" || fail "dump state does not show the pacing interval"

if "$game" --headless --data-dir "$data" --ads-fill some 2>"$data/bad.log"; then
    fail "an unknown fill was accepted"
fi
grep -q -- '--ads-fill needs all, none, no-interstitial or no-banner' "$data/bad.log" ||
    fail "the refusal does not name the fills"
echo "mediation dump black box: ok"
