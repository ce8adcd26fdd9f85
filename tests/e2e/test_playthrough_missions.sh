#!/usr/bin/env bash
# Cargo and missions in play. In flight: the developer console gives the
# player seven units of Textiles, the ship menu's "Cargo Hold" lists them,
# "Jettison" throws the line out behind the ship, and the hold stays without
# it while the ship waits beside the container.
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
# The ship menu's ring round the ship, its option 0 straight above, then the
# "Cargo Hold" cell of the menu page.
open_cargo_hold()
{
	click_at 640 451
	click_at 640 372
	click_at 320 240
}
# The cargo page's second cell (the first holds the Shrike's seeker missile).
SECOND_CELL=60x40+180+60
# The capacity line "Cargo Space: %i/%i kg" above the buttons.
CAPACITY=200x20+15+642
# Right behind the ship, where a jettisoned container first shows.
BEHIND_SHIP=60x40+610+505

start_game
wait_for_output "Max Shields = 100" 120
sleep 1
click_at 640 360
click_at 640 180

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

open_cargo_hold
screenshot "$SHOTS/cargo-hold.png"
# The Textiles' cell against an empty stretch of the same row.
textiles=$(boxes_differ "$SHOTS/cargo-hold.png" "$SECOND_CELL" "$SHOTS/cargo-hold.png" 60x40+500+60)
[ "$textiles" -gt 200 ] || fail "no Textiles in the cargo hold ($textiles pixels differ from an empty cell)"

# Select the Textiles, then "Jettison": screenshots at once, as the
# container leaves the ship behind, seen through the page.
click_at 209 80
screenshot "$SHOTS/cargo-selected.png"
xdotool mousemove --window "$GAME_WINDOW" 325 684 click 1
seen=""
for i in $(seq 1 12); do
	screenshot "$SHOTS/jettison-$i.png"
	if [ "$(boxes_differ "$SHOTS/cargo-selected.png" "$BEHIND_SHIP" "$SHOTS/jettison-$i.png" "$BEHIND_SHIP")" -gt 300 ]; then
		seen="$SHOTS/jettison-$i.png"
		break
	fi
done
[ -n "$seen" ] || fail "no container behind the ship after Jettison"
sleep 1
screenshot "$SHOTS/cargo-jettisoned.png"
[ "$(boxes_differ "$SHOTS/cargo-hold.png" "$SECOND_CELL" "$SHOTS/cargo-jettisoned.png" "$SECOND_CELL")" -gt 200 ] ||
	fail "the Textiles are still listed after Jettison"
[ "$(boxes_differ "$SHOTS/cargo-hold.png" "$CAPACITY" "$SHOTS/cargo-jettisoned.png" "$CAPACITY")" -gt 20 ] ||
	fail "the capacity line did not change"

# Out to flight and, after a while beside the container, back to the hold:
# the ship has not scooped its jettisoned cargo up again.
click_at 955 684
click_at 1244 36
screenshot "$SHOTS/flight-after-jettison.png"
sleep 2
open_cargo_hold
screenshot "$SHOTS/cargo-later.png"
[ "$(boxes_differ "$SHOTS/cargo-jettisoned.png" "$SECOND_CELL" "$SHOTS/cargo-later.png" "$SECOND_CELL")" -lt 50 ] ||
	fail "the jettisoned Textiles came back into the hold"
[ "$(boxes_differ "$SHOTS/cargo-jettisoned.png" "$CAPACITY" "$SHOTS/cargo-later.png" "$CAPACITY")" -lt 10 ] ||
	fail "the capacity changed after the jettison"
click_at 955 684
click_at 1244 36

echo "PASS"
