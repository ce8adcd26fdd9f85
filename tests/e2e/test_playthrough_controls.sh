#!/usr/bin/env bash
# The controls with real input: "Options", "Configure Keyboard", the
# "Throttle Up" row, the key "i", "Save": "Custom.keyconfig" holds the new
# key, and after a restart the page still shows it, the drop-down chooses
# the "Default" map and then "Custom" again, and "i" drives the ship.
# Then the developer console: '~', "givecredits 500", Return, and a save made
# from the pause page holds the 500 credits more.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOTS="$WORK_DIR"
KEYS="$XDG_CONFIG_HOME/Vantrel/Custom.keyconfig"

# The options page ("Configure Keyboard" 640,237; "Cancel" 940,675) and the
# keyboard page ("Save" 340,675; "Cancel" 940,675), told apart by the
# keyboard page's table of rows, a darker grey than the options' buttons.
options_page()
{
	is_light_grey "$1" 100 237 && [ "$(box_mean "$1" 20x4+90+235)" -gt 330 ] && is_light_grey "$1" 100 675 &&
		! is_main_menu "$1"
}
keyboard_page()
{
	is_light_grey "$1" 100 675 && is_light_grey "$1" 100 237 && [ "$(box_mean "$1" 20x4+90+235)" -lt 300 ]
}
BUTTONS=60x30+35+660
# The title, a click to "Main", then "Options" and "Configure Keyboard".
open_keyboard_config()
{
	start_game
	wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
	main_menu
	click_window 640 540
	wait_for_page "$SHOTS/options.png" "the options" $BUTTONS options_page "$SHOTS/options.png"
	click_window 640 237
	wait_for_page "$1" "the keyboard page" $BUTTONS keyboard_page "$1"
}

# "Throttle Up" (the first row) takes "i"; "Save" writes "Custom".
open_keyboard_config "$SHOTS/keyboard.png"
grep -qx "C_KEY_THROTTLEUP=119" "$KEYS" || fail "the first run's Custom map lacks throttle on 'w'"
click_to_change 160 166 "$SHOTS/keyboard-row.png" 1240x24+20+154
xdotool key --window "$GAME_WINDOW" i
# The key column of the first row changed from "w" to "i", the row no
# longer picked.
row_rebound()
{
	crops_differ "$SHOTS/keyboard.png" 60x22+230+155 "$1" && ! crops_differ "$SHOTS/keyboard.png" 150x22+60+155 "$1"
}
wait_for_screen "$SHOTS/keyboard-i.png" "the Throttle Up row to take 'i'" row_rebound "$SHOTS/keyboard-i.png"
click_window 340 675
wait_until "Custom.keyconfig to take 'i'" "$E2E_WAIT" grep -qx "C_KEY_THROTTLEUP=105" "$KEYS"
close_window
expect_exit 0

# After a restart the page shows "i" again, as it did before the restart.
open_keyboard_config "$SHOTS/keyboard-again.png"
crops_differ "$SHOTS/keyboard-i.png" 300x22+60+155 "$SHOTS/keyboard-again.png" &&
	fail "the Throttle Up row differs after the restart"
grep -qx "C_KEY_THROTTLEUP=105" "$KEYS" || fail "the restart changed Custom.keyconfig: $(cat "$KEYS")"

# The key maps' drop-down above the table: its arrow (1211,92) opens the
# list of maps ("Default" 124, "Custom" 156) over the table's first rows,
# which show dimmed through it; a click on an entry chooses that map: the
# table shows it, the list closes and the control shows its name.
list_open()
{
	has_text "$1" 60x14+66+117 && ! has_text "$1" 200x80+90+220
}
list_closed()
{
	has_text "$1" 200x80+90+220
}
choose_key_map()
{
	local y="$1" name="$2"
	click_window 1211 92
	wait_for_screen "$SHOTS/list-$name.png" "the list of key maps to open" list_open "$SHOTS/list-$name.png"
	click_window 300 "$y"
	wait_for_screen "$SHOTS/chosen-$name.png" "the list to close on '$name'" list_closed "$SHOTS/chosen-$name.png"
	has_text "$SHOTS/chosen-$name.png" 80x16+62+84 || fail "the drop-down does not show the chosen map '$name'"
}
# "Default" throttles on 'w' as the first run's page showed; "Custom" on
# 'i' again.
choose_key_map 124 Default
crops_differ "$SHOTS/keyboard.png" 300x22+60+155 "$SHOTS/chosen-Default.png" &&
	fail "the Throttle Up row does not show the Default map's 'w'"
choose_key_map 156 Custom
crops_differ "$SHOTS/keyboard-i.png" 300x22+60+155 "$SHOTS/chosen-Custom.png" &&
	fail "the Throttle Up row does not show the Custom map's 'i'"
# "Cancel" (which makes "Custom" current again), "Cancel" on "Options" back
# to "Main", and "New Game": in flight "i" throttles up (the speed line
# bottom left changes).
click_window 940 675
wait_for_page "$SHOTS/options-again.png" "the options again" $BUTTONS options_page "$SHOTS/options-again.png"
click_window 940 675
wait_for_page "$WORK_DIR/main-menu.png" "Main again" 60x50+20+155 is_main_menu "$WORK_DIR/main-menu.png"
click_window 640 180
wait_for_screen "$SHOTS/flight.png" "flight after New Game (the hull ring)" hud_shown "$SHOTS/flight.png"
hold_key i 1.5
wait_for_screen "$SHOTS/flight-i.png" "'i' to throttle up (the speed line)" \
	speed_lines_differ "$SHOTS/flight.png" "$SHOTS/flight-i.png" 30

# The console: '~' opens a panel over the upper half; the line runs on Return.
console_command "givecredits 500"

# Escape again pauses; "Save/Load Game", the "NEW SAVEGAME" row, "Save".
save_new_slot
[ -f "$SAVES/VantrelSave-1.sav" ] || fail "the save was not written"
click_window 640 576
expect_exit 0
credits=$("$BUILD_DIR/vantrel_saveinfo" "$SAVES/VantrelSave-1.sav" | sed -n 's/^credits=//p')
[ "$credits" = 10500 ] || fail "the save holds $credits credits, expected 10500"
echo "PASS"
