#!/usr/bin/env bash
# Saves the game never writes, made from a real one: a ship position that is
# not a number or infinite, a clock of 2^31 - 1, a waypoint-set count of
# 2^31 - 1, cargo of amount 0 and an asteroid of an ore kind past the
# catalogue. Each is put in the Save folder alone and loaded from "Resume
# Game": the game prints one line naming the record and item, shows its
# alert over the list and runs on. Then the real save still loads and flies.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

GOOD="$WORK_DIR/good.sav"

lines_of()
{
	grep -c -- "$1" "$GAME_LOG"
}

# A real save: a new game saved at once from the pause page ("Save/Load
# Game", the "NEW SAVEGAME" row, "Save"), then the window closed.
new_game
save_new_slot
wait_until "the save file" "$E2E_WAIT" test -f "$SAVES/VantrelSave-1.sav"
close_window
expect_exit 0
mv "$SAVES/VantrelSave-1.sav" "$GOOD"

make_hostile()
{
	"$BUILD_DIR/vantrel_saveedit" "$GOOD" "$WORK_DIR/$1.sav" "$2" "$3" "$4" >/dev/null ||
		fail "could not make the save '$1'"
}
make_hostile nan-position SystemShips/shipPos float nan
make_hostile infinite-position SystemShips/shipPos float inf
make_hostile clock GameState/elapsedTime int 2147483647
make_hostile waypoint-count PlayerWaypoints/numWaypointSets int 2147483647
make_hostile empty-cargo SystemShips/shipState0/inventory/itemAmount int 0
make_hostile ore-kind SystemManager/asteroidState/asteroidOreType int 1000

# The load page ("Load Selected" along the bottom) once it has listed one
# save more than the $listed before; the alert over it ("Okay" 640,385 on
# its dark box).
load_page_listed()
{
	is_light_grey "$1" 100 694 && ! is_main_menu "$1" && [ "$(lines_of '^Adding System: ')" -gt "$listed" ]
}
alert_up()
{
	[ "$(box_mean "$1" 20x20+455+330)" -lt 120 ] && is_light_grey "$1" 480 385
}
alert_gone()
{
	! alert_up "$1"
}
load_page_bare()
{
	is_light_grey "$1" 100 694 && ! is_main_menu "$1" && alert_gone "$1"
}
# From "Main": "Resume Game" until the one save of the folder is listed, its
# row, "Load Selected"; waits for the n-th "Loading save game" line.
load_listed()
{
	local loads shot="$WORK_DIR/listed.png"
	loads=$(lines_of "^Loading save game from ")
	click_for_page 640 360 "$shot" "the load page listing the save" is_main_menu load_page_listed
	# Still beside "Load Selected": the title's galaxy turns behind the
	# buttons' middle.
	wait_still "$shot" 60x30+35+679
	listed=$(lines_of '^Adding System: ')
	click_to_change 640 160 "$shot" 1240x60+20+130
	click_window 335 694
	wait_until "a load after Load Selected" "$E2E_WAIT" more_matches_than "^Loading save game from " "$loads"
}

start_game
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
main_menu
listed=0
first=1
for kind in nan-position infinite-position clock waypoint-count empty-cargo ore-kind; do
	cp "$WORK_DIR/$kind.sav" "$SAVES/VantrelSave-1.sav"
	refused=$(lines_of "was not loaded: record ")
	load_listed
	wait_until "the refusal line for '$kind'" "$E2E_WAIT" more_matches_than "was not loaded: record " "$refused"
	kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on the save '$kind'"
	[ "$(lines_of "was not loaded: record ")" -eq $((refused + 1)) ] || fail "more than one refusal line for '$kind'"
	if [ -n "$first" ]; then
		screenshot "$WORK_DIR/refused.png"
		first=""
	fi
	# "Okay" on the alert, then "Cancel" back to "Main".
	wait_for_page "$WORK_DIR/alert.png" "the alert over the list" 380x220+450+250 alert_up "$WORK_DIR/alert.png"
	click_for_page 640 385 "$WORK_DIR/alert.png" "the alert to go after Okay" alert_up alert_gone
	click_for_page 960 694 "$WORK_DIR/main.png" "Main after Cancel" load_page_bare is_main_menu
	wait_still "$WORK_DIR/main.png" 60x50+20+155
done
grep "was not loaded: record " "$GAME_LOG"
[ "$(wc -c <"$GAME_LOG")" -lt 10000000 ] || fail "the game flooded its log"

# The real save loads and flies.
cp "$GOOD" "$SAVES/VantrelSave-1.sav"
load_listed
shot="$WORK_DIR/loaded.png"
wait_for_screen "$shot" "flight after loading the real save" hud_shown "$shot"
[ "$(lines_of "was not loaded")" -eq 6 ] || fail "the real save was refused"
close_window
expect_exit 0
echo "PASS"
