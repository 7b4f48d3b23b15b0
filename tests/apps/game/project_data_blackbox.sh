#!/usr/bin/env bash
# The project's remote data from outside: against the seeded product server the game logs the
# project record and the placements it fetched and applies them (the record is staged with ads
# off, so the change shows in "dump state"); with the record refused, the next run logs the
# error reply and keeps the authored settings. Both runs carry the audio controller and the
# settings screen into the next scene.
# Usage: project_data_blackbox.sh PATH_TO_SUPERHERO PATH_TO_PRODUCT_SERVER
set -euo pipefail
game=$1
server=$2
source "$(dirname "$0")/product_server_run.sh"

seed_product_server "$server"
"$server" record set --db "$work/demo.db" --id 1001 --platform Google --show-ads off >/dev/null
serve_product_server "$server" --quiet

mkdir -p "$work/data"
# The splash waits 3 s of real time before it moves on.
printf 'wait-network\nwait 4\nwait-network\ndump state\n' >"$work/script.txt"
run() {
    "$game" --headless --data-dir "$work/data" --server "$url" --script "$work/script.txt" \
        >"$work/$1.out" 2>"$work/$1.log" || fail "the $1 run failed: $(tail -3 "$work/$1.log")"
}

run fetched
log="$work/fetched.log"
state=$(cat "$work/fetched.out")
grep -q 'Ostrel: Project record fetched from server for Project ID: 1001 - Platform: Google | Data: {' \
    "$log" || fail "no project record line: $(grep 'Ostrel: Project' "$log" || true)"
grep -q 'Ostrel: Project ad placements fetched from server for Project ID: 1001 - Platform: Google' \
    "$log" || fail "no placements line"
echo "$state" | grep -q '"projectRecordFetched":true' || fail "the record is not applied: $state"
echo "$state" | grep -q '"EnableAdvertisements":false' || fail "ads are still on: $state"
echo "$state" | grep -q '"audio":{"musicLoop":"MenusMusic"' || fail "no menu music: $state"
echo "$state" | grep -q '"settings":{"open":false' || fail "no settings screen: $state"
echo "$state" | grep -q '"scene":"MainMenu"' || fail "the splash did not move on: $state"

"$server" record set --db "$work/demo.db" --id 1001 --platform Google --synced off >/dev/null
run refused
log="$work/refused.log"
state=$(cat "$work/refused.out")
grep -q 'Ostrel: Project record not synced to server for Project ID: 1001 - Platform: Google' \
    "$log" || fail "no error line: $(grep 'Ostrel: Project' "$log" || true)"
grep -q 'Ostrel: Project ad placements' "$log" && fail "placements were asked after a refusal"
echo "$state" | grep -q '"projectRecordFetched":false' || fail "the refusal was applied: $state"
echo "$state" | grep -q '"EnableAdvertisements":true' || fail "the authored ads switch is lost: $state"
echo "project data black box: ok"
