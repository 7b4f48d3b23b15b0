#!/usr/bin/env bash
# Privacy consent from outside: with the product server's region check staged inside the EEA,
# a first run shows the consent dialogue in "dump state"; pressing its accept button stores
# consent 1, which a second run confirms without asking again.
# Usage: consent_blackbox.sh PATH_TO_SUPERHERO PATH_TO_PRODUCT_SERVER
set -euo pipefail
game=$1
server=$2
source "$(dirname "$0")/product_server_run.sh"

seed_product_server "$server"
"$server" region set --db "$work/demo.db" --eea on >/dev/null
serve_product_server "$server" --quiet

mkdir -p "$work/data"
printf 'wait-network\nwait 0.5\ndump state\npress AcceptConsentStatus\nwait-network\nwait 2\ndump state\n' \
    >"$work/first.txt"
"$game" --headless --data-dir "$work/data" --server "$url" --script "$work/first.txt" \
    >"$work/first.out" 2>"$work/first.log" || fail "the first run failed: $(tail -3 "$work/first.log")"
first=$(sed -n 1p "$work/first.out")
accepted=$(sed -n 2p "$work/first.out")
grep -q 'Coinvey: Region Status : InEEA' "$work/first.log" || fail "the region was not asked"
echo "$first" | grep -q '"consentDialogueShown":true' || fail "the dialogue does not show: $first"
echo "$first" | grep -q '"storedConsent":2' || fail "consent is not pending: $first"
echo "$first" | grep -q '"timeScale":0.001' || fail "the game is not slowed behind the dialogue"
echo "$accepted" | grep -q '"storedConsent":1' || fail "accepting did not store 1: $accepted"
echo "$accepted" | grep -q '"consentDialogueShown":false' || fail "the dialogue stayed: $accepted"
echo "$accepted" | grep -q '"isInitialized":true' || fail "the network did not start: $accepted"

printf 'wait-network\nwait 2\ndump state\n' >"$work/second.txt"
"$game" --headless --data-dir "$work/data" --server "$url" --script "$work/second.txt" \
    >"$work/second.out" 2>"$work/second.log" || fail "the second run failed"
grep -q 'Coinvey: Region detection not required.' "$work/second.log" ||
    fail "the second run asked the region again"
grep -q '"storedConsent":1' "$work/second.out" || fail "the second run lost the consent"
grep -q '"ConsentGiven":true' "$work/second.out" || fail "the second run has no consent"
echo "consent black box: ok"
