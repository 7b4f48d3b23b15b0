#!/usr/bin/env bash
# The windowed game on a virtual X display (Xvfb): it opens its window, draws frames, writes a
# screenshot from its script and quits at the script's end; without any display it says so in
# one line and exits 1.
# Usage: window_xvfb.sh PATH_TO_SUPERHERO
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v xvfb-run >/dev/null || fail "xvfb-run is missing (Debian package xvfb; ./scripts/setup)"

# SDL's session-bus client keeps a buffer until exit, which the leak checker reports.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/window.lsan.supp:${LSAN_OPTIONS:-}"
printf 'wait 0.3\nscreenshot %s\n' "$work/window.png" >"$work/script.txt"
xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$work" --window 640x360 --script "$work/script.txt" >"$work/out" 2>"$work/log"
code=$?
[ "$code" = 0 ] || fail "windowed run exits with $code: $(grep -v ALSA "$work/log" | tail -n 5)"
grep -q 'Renderer: drawing a window of 640x360' "$work/log" || fail "no window: $(cat "$work/log")"
# A PNG of the window's size: the header's width and height fields.
[ "$(head -c 8 "$work/window.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the screenshot is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$work/window.png" | tr -s ' ')" = " 0 0 2 128 0 0 1 104" ] ||
    fail "the screenshot is not 640x360"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work" --seconds 0.1 \
    >/dev/null 2>"$work/nodisplay"
code=$?
[ "$code" = 1 ] || fail "without a display the game exits with $code, not 1"
# Information lines (the run's seed) aside, one line says what is missing.
[ "$(grep -cv '^\[info\]' "$work/nodisplay")" = 1 ] ||
    fail "more than one line without a display: $(cat "$work/nodisplay")"
grep -q '^superhero: no display can be opened' "$work/nodisplay" || fail "$(cat "$work/nodisplay")"
echo "window: ok"
