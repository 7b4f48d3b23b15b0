#!/usr/bin/env bash
# The house-ad cache from outside: a run against the product server fills house-ads/ of the
# data folder with the seeded projects' creatives, byte for byte, and shows them in "dump
# state"; a second run within the week with the same seed finds them fresh and downloads
# nothing (the server's request log has no file request of its own).
# Usage: house_ads_cache_blackbox.sh PATH_TO_SUPERHERO PATH_TO_PRODUCT_SERVER
set -euo pipefail
game=$1
server=$2
source "$(dirname "$0")/product_server_run.sh"

seed_product_server "$server"
serve_product_server "$server" 2>"$work/serve.log"

# Until every kind the settings switch on is ready: all its files have arrived.
printf '%s\n' 'wait-network' 'wait 2' 'wait-network' 'wait 2' 'wait-network' 'dump state' \
    >"$work/run.txt"
mkdir -p "$work/data"
run() {
    "$game" --headless --seed 7 --data-dir "$work/data" --server "$url" \
        --script "$work/run.txt" >"$work/$1.out" 2>"$work/$1.log" ||
        fail "run $1 failed: $(tail -3 "$work/$1.log")"
    grep '^STATE ' "$work/$1.out" | tail -1
}

first=$(run first)
echo "$first" | grep -q '"crossPromo":{"startInitialized":true,"isInitialized":true' ||
    fail "the house-ads service did not start: $first"
echo "$first" | grep -q '"projects":\[2001,2002,2003\]' || fail "not the seeded projects: $first"
echo "$first" | grep -q '"VIDEO":true' || fail "no video house ad is ready: $first"
cached=$(cd "$work/data/house-ads" && find . -type f | sort)
[ -n "$cached" ] || fail "nothing was cached"
for file in $cached; do
    cmp -s "$work/data/house-ads/$file" "$work/files/$file" || fail "$file differs from the server's"
    echo "$first" | grep -q "\"file\":\"${file#./}\"" || fail "dump state does not list $file"
done
downloads=$(grep -c 'GET /zelvoads/ads/' "$work/serve.log" || true)
[ "$downloads" -gt 0 ] || fail "the server saw no file request"

second=$(run second)
echo "$second" | grep -q '"VIDEO":true' || fail "no video house ad is ready in the second run: $second"
again=$(grep -c 'GET /zelvoads/ads/' "$work/serve.log" || true)
[ "$again" -eq "$downloads" ] || fail "the second run downloaded $((again - downloads)) files"
[ "$(cd "$work/data/house-ads" && find . -type f | sort)" = "$cached" ] || fail "the cache changed"
echo "house-ads cache black box: ok ($downloads files: $(echo $cached))"
