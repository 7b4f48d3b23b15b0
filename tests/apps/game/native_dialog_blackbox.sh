#!/usr/bin/env bash
# Native alert dialogs from outside: in the dialog check scene a press opens a two-button
# dialog that "dump state" shows; "press-dialog Ok" closes it (the dialog is null afterwards and
# its callback ran), and "press-dialog Nope" exits 2 naming the open dialog's buttons.
# Usage: native_dialog_blackbox.sh PATH_TO_SUPERHERO
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/data"
printf 'press OpenDialog\nframes 2\ndump state\npress-dialog Ok\nframes 2\ndump state\n' \
    >"$work/close.txt"
"$game" --headless --data-dir "$work/data" --scene NativeDialogCheck --script "$work/close.txt" \
    >"$work/close.out" 2>"$work/close.log" || fail "the run failed: $(tail -3 "$work/close.log")"
open=$(sed -n 1p "$work/close.out")
closed=$(sed -n 2p "$work/close.out")
echo "$open" | grep -qF '"dialog":{"title":"Dialog check","message":"Close this dialog?","buttons":["Ok","Cancel"]}' ||
    fail "the dialog does not show: $open"
echo "$open" | grep -qF '"notifications":[]' || fail "no notifications member: $open"
echo "$closed" | grep -qF '"dialog":null' || fail "press-dialog Ok left the dialog open: $closed"
grep -q 'Dialog check: Ok' "$work/close.log" || fail "the Ok callback did not run"

printf 'press OpenDialog\nframes 2\npress-dialog Nope\ndump state\n' >"$work/nope.txt"
set +e
"$game" --headless --data-dir "$work/data" --scene NativeDialogCheck --script "$work/nope.txt" \
    >"$work/nope.out" 2>"$work/nope.log"
code=$?
set -e
[ "$code" -eq 2 ] || fail "press-dialog Nope exited $code, not 2"
grep -qF 'has no button "Nope"; its buttons are "Ok", "Cancel"' "$work/nope.log" ||
    fail "the error does not name the buttons: $(tail -2 "$work/nope.log")"
[ ! -s "$work/nope.out" ] || fail "the script went on after the failed press"
echo "native dialog black box: ok"
