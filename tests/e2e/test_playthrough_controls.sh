#!/usr/bin/env bash
# The controls with real input: "Options", "Configure Keyboard", the
# "Throttle Up" row, the key "i", "Save": "Custom.keyconfig" holds the new
# key, and after a restart the page still shows it and "i" drives the ship.
# Then the developer console: '~', "givecredits 500", Return, and a save made
# from the pause page holds the 500 credits more.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOTS="$WORK_DIR"
KEYS="$XDG_CONFIG_HOME/Vantrel/Custom.keyconfig"
SAVES="$XDG_CONFIG_HOME/Vantrel/Save"

click_at()
{
	xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click 1
	sleep 1.2
}
# Mean brightness (0-1000) of a box of a screenshot.
box_mean()
{
	convert "$1" -crop "$2" -colorspace Gray -format '%[fx:int(1000*mean)]' info:
}
# Pixels that differ between the same box of two screenshots.
box_changed()
{
	convert "$1" -crop "$3" +repage "$WORK_DIR/box-1.png"
	convert "$2" -crop "$3" +repage "$WORK_DIR/box-2.png"
	local n
	n=$(compare -metric AE -fuzz 20% "$WORK_DIR/box-1.png" "$WORK_DIR/box-2.png" null: 2>&1)
	echo "${n%%.*}"
}
# The title, a click to "Main", then "Options" and "Configure Keyboard".
open_keyboard_config()
{
	start_game
	wait_for_output "Max Shields = 100" 120
	sleep 1
	click_at 640 360
	click_at 640 540
	click_at 640 237
}

# "Throttle Up" (the first row) takes "i"; "Save" writes "Custom".
open_keyboard_config
screenshot "$SHOTS/keyboard.png"
grep -qx "C_KEY_THROTTLEUP=119" "$KEYS" || fail "the first run's Custom map lacks throttle on 'w'"
click_at 160 166
xdotool key --window "$GAME_WINDOW" i
sleep 0.5
screenshot "$SHOTS/keyboard-i.png"
# The key column of the first row changed from "w" to "i".
[ "$(box_changed "$SHOTS/keyboard.png" "$SHOTS/keyboard-i.png" 60x22+230+155)" -gt 10 ] ||
	fail "the Throttle Up row did not change"
click_at 340 675
grep -qx "C_KEY_THROTTLEUP=105" "$KEYS" || fail "Custom.keyconfig is: $(cat "$KEYS")"
close_window
expect_exit 0

# After a restart the page shows "i" again, as it did before the restart.
open_keyboard_config
screenshot "$SHOTS/keyboard-again.png"
[ "$(box_changed "$SHOTS/keyboard-i.png" "$SHOTS/keyboard-again.png" 300x22+60+155)" -lt 10 ] ||
	fail "the Throttle Up row differs after the restart"
grep -qx "C_KEY_THROTTLEUP=105" "$KEYS" || fail "the restart changed Custom.keyconfig: $(cat "$KEYS")"
# "Cancel" (which makes "Custom" current again), "Cancel" on "Options" back
# to "Main", and "New Game": in flight "i" throttles up (the speed line
# bottom left changes).
click_at 940 675
click_at 940 675
click_at 640 180
screenshot "$SHOTS/flight.png"
xdotool keydown --window "$GAME_WINDOW" i
sleep 1.5
xdotool keyup --window "$GAME_WINDOW" i
screenshot "$SHOTS/flight-i.png"
[ "$(box_changed "$SHOTS/flight.png" "$SHOTS/flight-i.png" 170x14+5+701)" -gt 40 ] ||
	fail "'i' did not throttle up"

# The console: '~' opens a panel over the upper half; the line runs on Return.
top_before=$(box_mean "$SHOTS/flight-i.png" 1200x300+40+40)
# Typed through the input focus: keys sent to the window all carry the same
# time, so the second of two equal keys would read as a key repeat.
xdotool windowfocus --sync "$GAME_WINDOW"
xdotool key asciitilde
sleep 0.3
xdotool type --delay 40 "givecredits 500"
xdotool key Return
sleep 0.5
screenshot "$SHOTS/console.png"
top_open=$(box_mean "$SHOTS/console.png" 1200x300+40+40)
[ "$top_open" -gt $((top_before + 60)) ] || fail "no console panel ($top_before, then $top_open)"
xdotool key --window "$GAME_WINDOW" Escape
sleep 0.5

# Escape again pauses; "Save/Load Game", the "NEW SAVEGAME" row, "Save".
xdotool key --window "$GAME_WINDOW" Escape
sleep 1.2
click_at 640 288
click_at 640 160
click_at 160 684
for i in $(seq 1 50); do
	[ -f "$SAVES/VantrelSave-1.sav" ] && grep -qxF "Writing out 16 blobs." "$GAME_LOG" && break
	sleep 0.1
done
[ -f "$SAVES/VantrelSave-1.sav" ] || fail "the save was not written"
click_at 1120 684
click_at 640 576
expect_exit 0
credits=$("$BUILD_DIR/vantrel_saveinfo" "$SAVES/VantrelSave-1.sav" | sed -n 's/^credits=//p')
[ "$credits" = 10500 ] || fail "the save holds $credits credits, expected 10500"
echo "PASS"
