#!/usr/bin/env bash
# Missions and cargo in play. Docked at Osiwa's station: the Mission Office
# lists offers with their details, "Accept Selected" puts one on the active
# list, and settling it early asks "Are you sure?" and fails it ("FISSION
# MAILED!"); a second offer is accepted. In flight: the ship menu's "Active
# Missions" lists it; the developer console gives seven units of Textiles,
# the menu's "Cargo Hold" lists them, "Jettison" throws the line out behind
# the ship (held still by the pause key for the screenshot), and the ship
# waiting beside the container does not take it back.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOTS="$WORK_DIR"

# Pixels that differ clearly between box $2 (WxH+X+Y) of screenshot $1 and
# box $4 of screenshot $3 (boxes of one size).
boxes_differ()
{
	convert "$1" -crop "$2" +repage "$WORK_DIR/box-a.png"
	convert "$3" -crop "$4" +repage "$WORK_DIR/box-b.png"
	local n
	n=$(compare -metric AE -fuzz 6% "$WORK_DIR/box-a.png" "$WORK_DIR/box-b.png" null: 2>&1)
	echo "${n%%.*}"
}
# Per mille of box $2 of screenshot $1 in the brown of a floating
# container's wood, lit or in shadow: red over half again its green and
# three times its blue. The ship's engines glow a yellow, the nebulae and
# the star's glare lean to blue or white.
wood_share()
{
	convert "$1" -crop "$2" +repage -fx 'r > 1.5 * g && r > 3 * b && r > 0.1 ? 1 : 0' \
		-format '%[fx:int(1000*mean)]' info:
}
# The x of a point inside the cargo page's last cell in screenshot $1: a
# little left of where the white text of the cell labels ends.
last_cell_x()
{
	local end
	end=$(convert "$1" -crop 1240x20+20+100 +repage -fx '(r > 0.8 && g > 0.8 && b > 0.8) ? 1 : 0' -trim \
		-format '%[fx:page.x + w]' info:)
	echo $((20 + end - 25))
}
lines_of()
{
	grep -cxF -- "$1" "$GAME_LOG"
}
offer_details_shown()
{
	[ "$(boxes_differ "$SHOTS/offers.png" "$DETAILS" "$SHOTS/offer-details.png" "$DETAILS")" -gt 100 ]
}
alert_shown()
{
	[ "$(boxes_differ "$SHOTS/active-details.png" "$ALERT" "$SHOTS/are-you-sure.png" "$ALERT")" -gt 1000 ]
}
active_list_empty()
{
	[ "$(boxes_differ "$SHOTS/settled.png" "$FIRST_ROW" "$SHOTS/settled.png" "$EMPTY_ROW")" -lt 100 ]
}
# The view behind the ship, held still by the pause key, before and after
# "Jettison": the container is what the later picture has more of in its
# wood's brown (some 120 per mille of the box; the view itself may hold
# some of that brown, which both pictures show).
container_behind_ship()
{
	[ "$(wood_share "$SHOTS/jettisoned-paused.png" "$BEHIND_SHIP")" -gt \
		$(($(wood_share "$SHOTS/before-jettison.png" "$BEHIND_SHIP") + 40)) ]
}
# The capacity line "Cargo Space: %i/%i kg" above the buttons.
CAPACITY=200x20+15+642
# The office's lists: the first row, an empty row below the lists' ends,
# the details box and the middle of the "Are you sure?" alert.
FIRST_ROW=400x24+20+124
EMPTY_ROW=400x24+20+330
DETAILS=600x120+20+400
ALERT=300x120+490+260
# The first row of the ship menu's missions page.
SHIP_FIRST_ROW=400x24+30+86
# Behind the ship, where a jettisoned container shows: close behind it, or
# a little further when a slow frame ran between the jettison and the pause.
BEHIND_SHIP=120x60+580+480

new_game

# Docked: the hub's "Mission Office" and its "Available Missions".
dock_at_station
click_to_page 320 480 "$SHOTS/office.png"
click_to_page 640 180 "$SHOTS/offers.png"
# The first offer's row with its details below, then "Accept Selected".
[ "$(boxes_differ "$SHOTS/offers.png" "$FIRST_ROW" "$SHOTS/offers.png" "$EMPTY_ROW")" -gt 100 ] ||
	fail "no offers on Osiwa's board"
click_to_change 640 136 "$SHOTS/offer-details.png" $DETAILS
wait_for_screen "$SHOTS/offer-details.png" "the details of the selected offer" offer_details_shown
click_to_page 320 699 "$SHOTS/office-again.png"
wait_for_output "Selected Mission = 0"
# "Active Missions": the accepted one with today's date, "In Progress".
click_to_page 640 360 "$SHOTS/active.png"
[ "$(boxes_differ "$SHOTS/active.png" "$FIRST_ROW" "$SHOTS/active.png" "$EMPTY_ROW")" -gt 100 ] ||
	fail "the accepted mission is not on the active list"
click_to_change 640 136 "$SHOTS/active-details.png" $DETAILS
wait_still "$SHOTS/active-details.png" $DETAILS
# "Complete Selected" on the open mission asks first; "Okay" fails it.
click_to_change 320 699 "$SHOTS/are-you-sure.png" $ALERT
wait_for_screen "$SHOTS/are-you-sure.png" "\"Are you sure?\" before settling an open mission" alert_shown
wait_still "$SHOTS/are-you-sure.png" $ALERT
expect_no_output "FISSION MAILED!"
click_window 640 385
wait_for_output "FISSION MAILED!"
expect_no_output "A WINNER IS YOU!"
wait_for_screen "$SHOTS/settled.png" "the failed mission to leave the active list" active_list_empty
# "Exit"; a second offer accepted for the flight; "Exit Mission Office";
# "Launch".
click_to_page 950 699 "$SHOTS/office-again.png"
click_to_page 640 180 "$SHOTS/offers-again.png"
click_to_change 640 136 "$SHOTS/offer-details.png" $DETAILS
wait_still "$SHOTS/offer-details.png" $DETAILS
click_to_page 320 699 "$SHOTS/office-again.png"
wait_for_more_lines "Selected Mission = 0" 1
click_to_page 640 540 "$SHOTS/hub.png"
click_window 960 480
wait_for_screen "$SHOTS/launched.png" "flight after Launch" hud_shown "$SHOTS/launched.png"

# In flight the ship menu's "Active Missions" lists it.
open_ship_menu_cell 640 "$SHOTS/ship-missions.png"
game_text "$SHOTS/ship-missions.png" "$SHIP_FIRST_ROW" || fail "no mission on the ship menu's missions page"
click_to_change 640 98 "$SHOTS/ship-mission-details.png" $SHIP_FIRST_ROW
# "Back", and the menu's close button.
close_ship_menu 640

# The launch left the ship under way: all stop.
xdotool key --window "$GAME_WINDOW" s
# The console: seven units of Textiles. The typed letters (among them the
# mouse-steering toggle) leave the ship alone.
console_command "giveitem Textiles 7"

# The hold lists the Textiles last, the end of their label at x.
open_ship_menu_cell 320 "$SHOTS/cargo-hold.png"
x=$(last_cell_x "$SHOTS/cargo-hold.png")
TEXTILES_LABEL=50x20+$((x - 25))+100
game_text "$SHOTS/cargo-hold.png" "$TEXTILES_LABEL" || fail "no label of the Textiles' cell at $x"

# Select the Textiles; the pause key holds the world still for a picture of
# the view behind the ship. "Resume Game" back to the hold, then "Jettison"
# and at once the pause key, which holds the world still with the container
# just behind the ship.
click_to_change "$x" 80 "$SHOTS/textiles-selected.png" 50x40+$((x - 25))+60
xdotool key --window "$GAME_WINDOW" Escape
wait_for_page "$SHOTS/before-jettison.png" "the pause page before Jettison" 60x50+20+128 is_pause_page "$SHOTS/before-jettison.png"
click_window 640 144
wait_for_screen "$SHOTS/hold-again.png" "the hold after Resume Game" ship_menu_cell_page "$SHOTS/hold-again.png"
wait_still "$SHOTS/hold-again.png" 1240x24+20+672
xdotool mousemove --window "$GAME_WINDOW" 325 684 click 1 key Escape
wait_for_screen "$SHOTS/jettisoned-paused.png" "a container behind the ship after Jettison" container_behind_ship
# "Resume Game" back to the hold, a while beside the container: the
# Textiles' cell is empty for good and the capacity line shows the room.
wait_still "$SHOTS/paused.png" 60x50+20+130
click_window 640 144
wait_for_screen "$SHOTS/cargo-later.png" "the hold after Resume Game" ship_menu_cell_page "$SHOTS/cargo-later.png"
sleep 2
wait_still "$SHOTS/cargo-later.png" 1240x24+20+672
game_text "$SHOTS/cargo-later.png" "$TEXTILES_LABEL" && fail "the Textiles are in the hold after Jettison"
texts_differ "$SHOTS/cargo-hold.png" "$SHOTS/cargo-later.png" $CAPACITY 5 || fail "the capacity line did not change"
# "Exit", and the menu's close button if the menu page is up (after the
# pause "Exit" has returned to either).
menu_page_or_flight()
{
	ship_menu_page "$1" || in_flight "$1"
}
click_for_page 955 684 "$SHOTS/flight.png" "the ship menu page or flight after Exit" ship_menu_cell_page menu_page_or_flight
if ship_menu_page "$SHOTS/flight.png"; then
	click_for_page 1244 36 "$SHOTS/flight.png" "flight after closing the ship menu" ship_menu_page in_flight
fi

echo "PASS"
