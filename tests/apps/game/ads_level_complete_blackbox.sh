#!/usr/bin/env bash
# The level's ads and analytics from outside: level 1 of the kit's gameplay scene against the
# product server. Once the pacing gate is open (the seeded interval is 30 s), winning the level
# puts the "LevelComplete" placement's ad on screen, named with its placement in "dump state".
# On a fresh save that first placement is a house-ad turn: the house interstitial video shows
# one of the seeded apps, and its close button (there 5 s later) removes it.
# A level started with the mediation core up (restarted from the pause screen, through the
# loading screen) reports a progression Start "1" to analytics, which hands it on to the
# server's collector exactly once and then holds it no longer.
# Usage: ads_level_complete_blackbox.sh PATH_TO_SUPERHERO PATH_TO_PRODUCT_SERVER
set -euo pipefail
game=$1
server=$2
source "$(dirname "$0")/product_server_run.sh"

seed_product_server "$server"
serve_product_server "$server" --quiet

mkdir -p "$work/data"
printf '%s\n' 'wait-network' 'wait 1' 'dump state' 'press AdPlaceholderClose' 'wait 30' \
    'dump state' 'press HideLevelBrief' 'wait 1' \
    'press ObjectiveComplete' 'press ObjectiveComplete' 'wait 3' 'dump state' 'wait 5' \
    'press CloseInterstitial' 'wait 0.5' 'dump state' >"$work/win.txt"
"$game" --headless --scene GamePlay --data-dir "$work/data" --server "$url" \
    --script "$work/win.txt" >"$work/win.out" 2>"$work/win.log" ||
    fail "the run failed: $(tail -3 "$work/win.log")"
appopen=$(grep '^STATE ' "$work/win.out" | sed -n 1p)
before=$(grep '^STATE ' "$work/win.out" | sed -n 2p)
after=$(grep '^STATE ' "$work/win.out" | sed -n 3p)
closed=$(grep '^STATE ' "$work/win.out" | sed -n 4p)
echo "$appopen" | grep -q '"appOpen":{"loaded":true,"shown":true}' ||
    fail "the app-open ad does not cover the first load: $appopen"
echo "$before" | grep -q '"isInitialized":true' || fail "the mediation core did not start: $before"
echo "$before" | grep -q '"canShowAd":true' || fail "the pacing gate is still closed: $before"
echo "$before" | grep -q '"shown":null' || fail "an ad is on screen before the win: $before"
echo "$after" | grep -q '"Level":2' || fail "the level was not won: $after"
echo "$after" | grep -Eq '"shown":\{"kind":"[A-Za-z]+","placement":"LevelComplete"\}' ||
    fail "no LevelComplete ad on screen after the win: $after"
grep -q 'Ostrel: Show CrossPromo Interstitial Video Called ----------> Placement Name : LevelComplete' \
    "$work/win.log" || fail "the facade did not log the placement's house interstitial"
echo "$after" | grep -q '"kind":"HouseInterstitialVideo"' ||
    fail "the house turn did not show the house interstitial: $after"
echo "$after" | grep -Eq '"INTERSTITIALVIDEO":\[\{"appName":"(Sky Patrol|Gem Garden|Street Racer)"' ||
    fail "the house interstitial does not show a seeded app: $after"
echo "$closed" | grep -q '"INTERSTITIALVIDEO":\[\]' ||
    fail "its close button did not remove the house interstitial: $closed"
echo "$closed" | grep -q '"shown":null' || fail "an ad is still on screen after closing: $closed"
mkdir -p "$work/data2"
printf '%s\n' 'wait-network' 'wait 1' 'press AdPlaceholderClose' 'wait 0.1' 'press HideLevelBrief' \
    'wait 0.5' 'press PauseGame' \
    'press LoadCurrentLevel_Pause' 'wait 9' 'expect-scene GamePlay' 'wait-network' 'dump state' \
    >"$work/restart.txt"
"$game" --headless --scene GamePlay --data-dir "$work/data2" --server "$url" \
    --script "$work/restart.txt" >"$work/restart.out" 2>"$work/restart.log" ||
    fail "the restart run failed: $(tail -3 "$work/restart.log")"
grep -q 'Coinvey: GameAnalytics: Level Start -> Level : 1' "$work/restart.log" ||
    fail "the level start was not logged"
"$server" analytics list --db "$work/demo.db" >"$work/collected.txt" || fail "analytics list failed"
# Level starts of level 1 among the collected events.
level_starts() {
    grep -F '"category":"progression"' "$work/collected.txt" | grep -F '"progression":["1"]' |
        grep -cF '"status":"Start"' || true
}
[ "$(level_starts)" = 1 ] ||
    fail "the server did not collect the level start once: $(cat "$work/collected.txt")"
printf '%s\n' 'wait-network' 'wait 0.5' 'wait-network' 'dump state' >"$work/later.txt"
"$game" --headless --scene GamePlay --data-dir "$work/data2" --server "$url" \
    --script "$work/later.txt" >"$work/later.out" 2>"$work/later.log" || fail "the later run failed"
grep '^STATE ' "$work/later.out" | grep -q '"analytics":{"queued":[0-9]*,"last":\[[^]]*\]' ||
    fail "no analytics in the later run's state: $(grep '^STATE ' "$work/later.out")"
grep '^STATE ' "$work/later.out" | grep -qF '"status":"Start","progression":["1"]' &&
    fail "the later run still holds the handed-on level start: $(grep '^STATE ' "$work/later.out")"
"$server" analytics list --db "$work/demo.db" >"$work/collected.txt" || fail "analytics list failed"
[ "$(level_starts)" = 1 ] ||
    fail "the level start was collected more than once: $(cat "$work/collected.txt")"
echo "ads and analytics black box: ok"
