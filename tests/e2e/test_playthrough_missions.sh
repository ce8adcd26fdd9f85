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

click_at()
{
	xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click 1
	sleep 1.2
}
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
# Per mille of box $2 of screenshot $1 that is clearly orange.
orange_share()
{
	convert "$1" -crop "$2" +repage -fx 'r > g + 0.1 && r > b + 0.2 ? 1 : 0' -format '%[fx:int(1000*mean)]' info:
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
# The ship menu's ring round the ship, its option 0 straight above, then a
# cell of the menu page: "Cargo Hold" or "Active Missions".
open_ship_menu_cell()
{
	click_at 640 451
	click_at 640 372
	click_at "$1" 240
}
# The capacity line "Cargo Space: %i/%i kg" above the buttons.
CAPACITY=200x20+15+642
# The office's lists: the first row, an empty row below the lists' ends,
# the details box and the middle of the "Are you sure?" alert.
FIRST_ROW=400x24+20+124
EMPTY_ROW=400x24+20+330
DETAILS=600x120+20+400
ALERT=300x120+490+260
# The same rows of the ship menu's missions page.
SHIP_FIRST_ROW=400x24+30+86
SHIP_EMPTY_ROW=400x24+30+300
# Right behind the ship, where a jettisoned container first shows.
BEHIND_SHIP=60x40+610+505

new_game

# Docked: the hub's "Mission Office" and its "Available Missions".
dock_at_station
click_at 320 480
screenshot "$SHOTS/office.png"
click_at 640 180
screenshot "$SHOTS/offers.png"
# The first offer's row with its details below, then "Accept Selected".
[ "$(boxes_differ "$SHOTS/offers.png" "$FIRST_ROW" "$SHOTS/offers.png" "$EMPTY_ROW")" -gt 100 ] ||
	fail "no offers on Osiwa's board"
click_at 640 136
screenshot "$SHOTS/offer-details.png"
[ "$(boxes_differ "$SHOTS/offers.png" "$DETAILS" "$SHOTS/offer-details.png" "$DETAILS")" -gt 100 ] ||
	fail "no details of the selected offer"
click_at 320 699
wait_for_output "Selected Mission = 0" 5
# "Active Missions": the accepted one with today's date, "In Progress".
click_at 640 360
screenshot "$SHOTS/active.png"
[ "$(boxes_differ "$SHOTS/active.png" "$FIRST_ROW" "$SHOTS/active.png" "$EMPTY_ROW")" -gt 100 ] ||
	fail "the accepted mission is not on the active list"
click_at 640 136
screenshot "$SHOTS/active-details.png"
# "Complete Selected" on the open mission asks first; "Okay" fails it.
click_at 320 699
screenshot "$SHOTS/are-you-sure.png"
[ "$(boxes_differ "$SHOTS/active-details.png" "$ALERT" "$SHOTS/are-you-sure.png" "$ALERT")" -gt 1000 ] ||
	fail "no \"Are you sure?\" before settling an open mission"
expect_no_output "FISSION MAILED!"
click_at 640 385
wait_for_output "FISSION MAILED!" 5
expect_no_output "A WINNER IS YOU!"
screenshot "$SHOTS/settled.png"
[ "$(boxes_differ "$SHOTS/settled.png" "$FIRST_ROW" "$SHOTS/settled.png" "$EMPTY_ROW")" -lt 100 ] ||
	fail "the failed mission stays on the active list"
# "Exit"; a second offer accepted for the flight; "Exit Mission Office";
# "Launch".
click_at 950 699
click_at 640 180
click_at 640 136
click_at 320 699
wait_for_output "Selected Mission = 0" 5
[ "$(lines_of "Selected Mission = 0")" -eq 2 ] || fail "the second offer was not accepted"
click_at 640 540
click_at 960 480
screenshot_until "$SHOTS/launched.png" 30 is_yellow "$SHOTS/launched.png" 223 128 || fail "no flight after Launch"

# In flight the ship menu's "Active Missions" lists it.
open_ship_menu_cell 640
screenshot "$SHOTS/ship-missions.png"
[ "$(boxes_differ "$SHOTS/ship-missions.png" "$SHIP_FIRST_ROW" "$SHOTS/ship-missions.png" "$SHIP_EMPTY_ROW")" -gt 100 ] ||
	fail "no mission on the ship menu's missions page"
click_at 640 98
screenshot "$SHOTS/ship-mission-details.png"
# "Back", and the menu's close button.
click_at 640 684
click_at 1244 36

# The launch left the ship under way: all stop.
xdotool key --window "$GAME_WINDOW" s
sleep 1
# The console: '~', the command, Return; Escape closes it again. The typed
# letters (among them the mouse-steering toggle) leave the ship alone.
xdotool key --window "$GAME_WINDOW" asciitilde
sleep 0.5
xdotool type --window "$GAME_WINDOW" --delay 50 "giveitem Textiles 7"
xdotool key --window "$GAME_WINDOW" Return
sleep 0.8
screenshot "$SHOTS/console.png"
xdotool key --window "$GAME_WINDOW" Escape
sleep 0.5

# The hold lists the Textiles last.
open_ship_menu_cell 320
screenshot "$SHOTS/cargo-hold.png"
x=$(last_cell_x "$SHOTS/cargo-hold.png")
TEXTILES_CELL=50x40+$((x - 25))+60

# Select the Textiles, then "Jettison" and at once the pause key, which
# holds the world still with the container just behind the ship.
click_at "$x" 80
[ "$(orange_share "$SHOTS/cargo-hold.png" "$BEHIND_SHIP")" -lt 50 ] || fail "something orange behind the ship already"
xdotool mousemove --window "$GAME_WINDOW" 325 684 click 1 key Escape
sleep 1.2
screenshot "$SHOTS/jettisoned-paused.png"
[ "$(orange_share "$SHOTS/jettisoned-paused.png" "$BEHIND_SHIP")" -gt 150 ] ||
	fail "no container behind the ship after Jettison"
# "Resume Game", a while beside the container, then the hold again: the
# Textiles' cell is empty for good and the capacity line shows the room.
click_at 640 144
sleep 2
open_ship_menu_cell 320
screenshot "$SHOTS/cargo-later.png"
[ "$(boxes_differ "$SHOTS/cargo-hold.png" "$TEXTILES_CELL" "$SHOTS/cargo-later.png" "$TEXTILES_CELL")" -gt 200 ] ||
	fail "the Textiles are in the hold after Jettison"
[ "$(boxes_differ "$SHOTS/cargo-hold.png" "$CAPACITY" "$SHOTS/cargo-later.png" "$CAPACITY")" -gt 20 ] ||
	fail "the capacity line did not change"
# "Exit", then the menu's close button.
click_at 955 684
click_at 1244 36

echo "PASS"
