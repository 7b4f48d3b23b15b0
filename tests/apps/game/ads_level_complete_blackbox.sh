#!/usr/bin/env bash
# The level's interstitial from outside: level 1 of the kit's gameplay scene against the
# product server. Once the pacing gate is open (the seeded interval is 30 s), winning the level
# puts the "LevelComplete" placement's ad on screen, named with its placement in "dump state".
# Usage: ads_level_complete_blackbox.sh PATH_TO_SUPERHERO PATH_TO_PRODUCT_SERVER
set -euo pipefail
game=$1
server=$2
source "$(dirname "$0")/product_server_run.sh"

seed_product_server "$server"
serve_product_server "$server" --quiet

mkdir -p "$work/data"
printf '%s\n' 'wait-network' 'wait 31' 'dump state' 'press HideLevelBrief' 'wait 1' \
    'press ObjectiveComplete' 'press ObjectiveComplete' 'wait 3' 'dump state' >"$work/win.txt"
"$game" --headless --scene GamePlay --data-dir "$work/data" --server "$url" \
    --script "$work/win.txt" >"$work/win.out" 2>"$work/win.log" ||
    fail "the run failed: $(tail -3 "$work/win.log")"
before=$(grep '^STATE ' "$work/win.out" | sed -n 1p)
after=$(grep '^STATE ' "$work/win.out" | sed -n 2p)
echo "$before" | grep -q '"isInitialized":true' || fail "the mediation core did not start: $before"
echo "$before" | grep -q '"canShowAd":true' || fail "the pacing gate is still closed: $before"
echo "$before" | grep -q '"shown":null' || fail "an ad is on screen before the win: $before"
echo "$after" | grep -q '"Level":2' || fail "the level was not won: $after"
echo "$after" | grep -Eq '"shown":\{"kind":"[A-Za-z]+","placement":"LevelComplete"\}' ||
    fail "no LevelComplete ad on screen after the win: $after"
grep -q 'Ostrel: Show Advertisement Called ----------> Placement Name : LevelComplete' \
    "$work/win.log" || fail "the facade did not log the placement's interstitial"
echo "ads level-complete black box: ok"
