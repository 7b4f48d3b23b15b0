#!/usr/bin/env bash
# Data folders the game cannot use, given by --data-dir or through XDG_DATA_HOME: the game runs
# on (exit 0, no abort) and says with one error line that progress will not be kept.
# Usage: bad_data_dirs.sh PATH_TO_SUPERHERO
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

long=$(printf 'n%.0s' $(seq 300))
touch "$work/file"
mkdir -p "$work/locked/inside"
chmod 0 "$work/locked"
folders=("$work/$long" "$work/file/data" "$work/file")
# The super-user may search any folder.
[ "$(id -u)" != 0 ] && folders+=("$work/locked/inside")

run() {  # run NAME ARGS... : the game must end normally and report that nothing is kept
    local name=$1
    shift
    env "$@" --headless --seconds 0.2 >/dev/null 2>"$work/log"
    local code=$?
    [ "$code" = 0 ] || fail "$name: exit code $code: $(tail -n 3 "$work/log")"
    grep -q '^\[error\] .*progress will not be kept this run' "$work/log" ||
        fail "$name: no error line saying progress is not kept: $(cat "$work/log")"
    if grep -q 'successfully' "$work/log"; then fail "$name: a success line after a failure"; fi
}

for folder in "${folders[@]}"; do
    run "--data-dir ${folder:0:60}" "$game" --data-dir "$folder"
    run "XDG_DATA_HOME=${folder:0:60}" XDG_DATA_HOME="$folder" "$game"
done

"$game" --headless --seconds 0.2 --data-dir "" 2>"$work/log"
code=$?
[ "$code" = 2 ] || fail "--data-dir \"\" exits with $code, not 2"
grep -q 'needs a folder' "$work/log" || fail "--data-dir \"\" does not say why"
echo "bad data folders: ok"
