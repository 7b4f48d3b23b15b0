#!/usr/bin/env bash
# Level selection, loading screen and store from outside, starting on the level selection.
# With level 3 reached, choosing level 2 plays the kit's gameplay scene at level 2 through the
# loading screen: while the bar fills, the load itself holds at 0.9 until the hand-over. Buying
# the store's first item (100 coins for 10 gems) is in the save file, and a restart keeps it.
# Usage: selection_blackbox.sh PATH_TO_SUPERHERO
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() {  # run NAME: the script NAME.txt from the level selection
    "$game" --headless --data-dir "$work/data" --scene LevelSelection --script "$work/$1.txt" \
        >"$work/$1.out" 2>"$work/$1.log" || fail "the $1 run failed: $(tail -3 "$work/$1.log")"
}
member() {  # member LINE PYTHON-EXPRESSION over the dumped state s
    python3 -c "import json,sys; s=json.loads(sys.argv[1][6:]); print($2)" "$1"
}
mkdir -p "$work/data"

printf 'frames 2\nsave-set Level 3\nsave-set Coins 150\n' >"$work/prepare.txt"
run prepare

printf 'frames 2\ndump state\npress 2\npress NextButton\nwait 4.5\ndump state\nwait 8\ndump state\n' \
    >"$work/play.txt"
run play
chosen=$(sed -n 1p "$work/play.out")
loading=$(sed -n 2p "$work/play.out")
playing=$(sed -n 3p "$work/play.out")
[ "$(member "$chosen" 's["selection"]["level"]')" = 3 ] || fail "level 3 is not selected: $chosen"
[ "$(member "$chosen" 's["selection"]["buttons"][3]["interactable"]')" = False ] ||
    fail "level 4 can be chosen: $chosen"
[ "$(member "$loading" 's["scene"]')" = LoadingScreen ] || fail "no loading screen: $loading"
[ "$(member "$loading" 's["loading"]["target"]')" = GamePlay ] || fail "wrong target: $loading"
[ "$(member "$loading" 's["loading"]["fill"] > 0.9')" = True ] || fail "the bar is not nearly full: $loading"
[ "$(member "$loading" 'abs(s["loading"]["loadProgress"] - 0.9) < 1e-6')" = True ] ||
    fail "the load does not hold at 0.9: $loading"
[ "$(member "$playing" 's["scene"]')" = GamePlay ] || fail "the level did not start: $playing"
[ "$(member "$playing" 's["level"]["currentLevel"]')" = 2 ] || fail "not level 2: $playing"

printf 'frames 2\npress OpenStore\nframes 2\npress QueuePurchaseVirtualItem0\nframes 2\npress-dialog Purchase\nframes 2\ndump state\npress-dialog Ok\npress CloseStore\nframes 2\ndump state\n' \
    >"$work/buy.txt"
run buy
bought=$(sed -n 1p "$work/buy.out")
closed=$(sed -n 2p "$work/buy.out")
[ "$(member "$bought" 's["dialog"]["title"]')" = "Item Purchased" ] || fail "no purchase report: $bought"
[ "$(member "$bought" 's["store"]["open"]')" = True ] || fail "the store is not open: $bought"
[ "$(member "$closed" 's["store"]["open"]')" = False ] || fail "the store did not close: $closed"
grep -q '"Coins": 50' "$work/data/SavedGame.json" || fail "the coins were not taken in the file"
grep -q '"Gems": 10' "$work/data/SavedGame.json" || fail "the gems were not given in the file"

printf 'frames 2\ndump state\n' >"$work/restart.txt"
run restart
grep -q 'Save file modification detected' "$work/restart.log" && fail "the purchase broke the hash"
again=$(sed -n 1p "$work/restart.out")
[ "$(member "$again" '(s["store"]["Coins"], s["store"]["Gems"])')" = "(50, 10)" ] ||
    fail "the balances did not survive the restart: $again"
echo "selection black box: ok"
