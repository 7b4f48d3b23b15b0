#!/usr/bin/env bash
# The main menu from outside. A first launch goes from the splash to the menu (answering the
# reminder permission question), presses the mode button (and a second one at once, which does
# nothing) and reaches the tutorial scene with the first-play marker set and the gameplay
# controller in its tutorial set-up; the tutorial's three instructions and the level's four other
# objectives (the mission tutorial's markers and their enemies) win the level, which saves. The next launch's mode button opens the open city with
# the flying hero set up. Both go through the loading screen. Sharing: Share shows the
# thank-you dialog, Cancel nothing.
# Usage: menu_blackbox.sh PATH_TO_SUPERHERO
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() {  # run NAME: runs the script NAME.txt on the shared data directory
    "$game" --headless --data-dir "$work/data" --seed 7 --script "$work/$1.txt" \
        >"$work/$1.out" 2>"$work/$1.log" || fail "$1 failed: $(tail -3 "$work/$1.log")"
}
mkdir -p "$work/data"

cat >"$work/first.txt" <<'SCRIPT'
wait 6
expect-scene MainMenu
press-dialog Allow
frames 3
dump state
press PlayLevelsMode
press PlaySurvivalMode
wait 8
expect-scene GamePlayTutorial
wait 2
dump state
press QueueInstruction1
wait 2
press QueueInstruction2
wait 2
press QueueInstruction3
wait 1
dump state
press ObjectiveComplete
wait 1
press ObjectiveComplete
wait 1
press ObjectiveComplete
wait 1
press ObjectiveComplete
wait 3
dump state
SCRIPT
run first
menu=$(sed -n 1p "$work/first.out")
tutorial=$(sed -n 2p "$work/first.out")
done_=$(sed -n 3p "$work/first.out")
echo "$menu" | grep -qF '"visibleButtons":["PlayLevelsMode","PlaySurvivalMode","PlaySandboxMode"' ||
    fail "the menu does not show its mode buttons: $menu"
echo "$tutorial" | grep -qF '"tutorial":{"count":1,"instructions":3,"step":1,"text":"Your objective is always written here."' ||
    fail "the tutorial does not show its first instruction: $tutorial"
echo "$tutorial" | grep -qF '"CurrentGameMode":"LevelMode"' || fail "the second mode button changed the mode"
echo "$tutorial" | grep -qF '"gameController":{"IsTutorial":true,"isAerion":false,"isKatanor":false,"isFerrano":false,"name":""' ||
    fail "the tutorial's gameplay controller did not run its own set-up: $tutorial"
echo "$tutorial" | grep -qF '"tempLevel":10' || fail "the first-play marker is not set: $tutorial"
echo "$done_" | grep -qF '"objectiveReported":true' || fail "the tutorial reported nothing: $done_"
grep -qF '"tempLevel": 10' "$work/data/SavedGame.json" || fail "winning the level did not save the marker"
[ "$(grep -c 'Request to schedule notification finished successfully.' "$work/first.log")" -eq 1 ] ||
    fail "the granted permission did not schedule the reminder"

cat >"$work/second.txt" <<'SCRIPT'
wait 6
expect-scene MainMenu
press ShareGame
frames 2
press-dialog Share
frames 2
dump state
press-dialog Ok
press ShareGame
frames 2
press-dialog Cancel
frames 2
dump state
press PlayLevelsMode
wait 8
expect-scene GamePlayScene
dump state
SCRIPT
run second
shared=$(sed -n 1p "$work/second.out")
cancelled=$(sed -n 2p "$work/second.out")
city=$(sed -n 3p "$work/second.out")
echo "$shared" | grep -qF '"dialog":{"title":"Share Successfull","message":"Thank you for sharing our game.","buttons":["Ok"]}' ||
    fail "Share does not thank the player: $shared"
echo "$cancelled" | grep -qF '"dialog":null' || fail "Cancel showed a dialog: $cancelled"
echo "$city" | grep -qF '"tutorial":null' || fail "the city has a tutorial: $city"
echo "$city" | grep -qF '"gameController":{"IsTutorial":false,"isAerion":true,"isKatanor":false,"isFerrano":false,"name":"Flying Hero"' ||
    fail "the city did not set up the flying hero: $city"
echo "menu black box: ok"
