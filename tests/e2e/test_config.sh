#!/usr/bin/env bash
# The preferences across starts: a first start writes the defaults and the key
# maps; a later start applies the stored window size; values no window could
# use fall back to 1280x720; anti-aliasing the display cannot give is dropped;
# a full-screen size the display lacks opens as a window.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

USER_DIR="$XDG_CONFIG_HOME/Vantrel"
PREFS="$USER_DIR/Vantrel.prefs"

run_until_ready()
{
	start_game
	wait_for_output "Scale = 1"
}

stop_game()
{
	close_window
	expect_exit 0
}

# First start: the nine settings in order, and both key maps.
run_until_ready
expect_output "First time running config manager..."
printf 'firstTime=1\nmusicVolume=1.000000\nsfxVolume=1.000000\ngameCenterActive=1\nscreenWidth=1280\nscreenHeight=720\nfullScreen=0\nuseFSAA=0\nFSAAAmount=4\n' >"$WORK_DIR/expected.prefs"
cmp -s "$PREFS" "$WORK_DIR/expected.prefs" || fail "Vantrel.prefs is: $(cat "$PREFS")"
for map in Default Custom; do
	[ "$(wc -l <"$USER_DIR/$map.keyconfig")" -eq 13 ] || fail "$map.keyconfig does not hold 13 lines"
	grep -qx "C_KEY_PAUSED=27" "$USER_DIR/$map.keyconfig" || fail "$map.keyconfig lacks the pause key"
done
stop_game

# Second start: the stored window size is used and nothing is first-run.
sed -i -e 's/^screenWidth=.*/screenWidth=800/' -e 's/^screenHeight=.*/screenHeight=600/' "$PREFS"
run_until_ready
expect_no_output "First time running config manager..."
[ "$(window_size)" = "800x600" ] || fail "window is $(window_size), expected 800x600"
stop_game
grep -qx "screenWidth=800" "$PREFS" || fail "the stored width was lost"

# A half-written file: no width, no volumes.
printf 'firstTime=1\nscreenHeight=600\n' >"$PREFS"
run_until_ready
expect_output "Window size 0x600 in the preferences is not usable; using 1280x720."
[ "$(window_size)" = "1280x720" ] || fail "window is $(window_size), expected 1280x720"
stop_game

# A full-screen size the display has no mode for opens as a window instead.
printf 'firstTime=1\nscreenWidth=2000\nscreenHeight=1200\nfullScreen=1\n' >"$PREFS"
run_until_ready
grep -q '^Full screen at 2000x1200 is not available: .*; opening a window instead\.$' "$GAME_LOG" || fail "no line about full screen"
[ "$(window_size)" = "2000x1200" ] || fail "window is $(window_size), expected 2000x1200"
stop_game

# More samples than any display offers still opens a window.
printf 'firstTime=1\nscreenWidth=1024\nscreenHeight=768\nuseFSAA=1\nFSAAAmount=16\n' >"$PREFS"
run_until_ready
[ "$(window_size)" = "1024x768" ] || fail "window is $(window_size), expected 1024x768"
stop_game
echo "PASS"
