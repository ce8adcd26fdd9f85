#!/usr/bin/env bash
# The maps and the HUD as a new player reads them, with real input: the
# system map with Osiwa's overview and its market, whose columns stand apart;
# a course plotted on the star map, the neighbour's remote system and its
# market with the price differences in their own column; back in flight,
# goods given from the console ("giveitem Protein Packs 3"), thrown out of
# the hold, and the floating container targeted: the HUD's target panel
# beside the jump drive's lines for the plotted course.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOTS="$WORK_DIR"
# The overview's title, centred at the top of both system maps.
MAP_TITLE=240x20+520+17
# The market table: its header band and its rows, left of x 400 (names,
# weights and prices) and right of it (the price differences).
HEADER_RIGHT=160x20+420+16
ROWS_LEFT=340x600+60+44
ROWS_RIGHT=300x600+400+44
# The jump drive's first line, top right.
JUMP_LINE=220x18+1055+4

# Pixels of a box of screenshot $1 in the clear red or green of a price
# difference.
price_colour_pixels()
{
	convert "$1" -crop "$2" +repage \
		-fx '(r > 0.6 && g < 0.3 && b < 0.3) || (g > 0.6 && r < 0.3 && b < 0.3) ? 1 : 0' \
		-format '%[fx:int(w*h*mean)]' info:
}
has_red_text()
{
	[ "$(convert "$1" -crop "$2" +repage -fx 'r > 0.6 && g < 0.3 && b < 0.3 ? 1 : 0' \
		-format '%[fx:int(w*h*mean)]' info:)" -gt 10 ]
}
# The market page from a map page's inspector, top left; waits for its
# "Close" button along the bottom.
open_market()
{
	click_window 32 32
	screenshot_until "$1" 10 is_light_grey "$1" 1000 694 || fail "no market page"
	sleep 1
	screenshot "$1"
}

# The ship menu's "Cargo Hold", then "Exit" and the menu's close. The
# hold's cells run left to right under their white labels; the x where the
# labels end is kept in $labels_end.
cargo_hold()
{
	click_window 640 451
	sleep 1
	click_window 640 372
	sleep 1.2
	click_window 320 240
	sleep 1.2
	screenshot "$1"
	labels_end=$(convert "$1" -crop 1240x20+20+100 +repage -fx '(r > 0.8 && g > 0.8 && b > 0.8) ? 1 : 0' \
		-trim -format '%[fx:page.x + w]' info:)
	labels_end=$((20 + labels_end))
}
close_cargo_hold()
{
	click_window 955 684
	sleep 1.2
	click_window 1244 36
	sleep 1
}

new_game

# The ship menu's system option: Osiwa's map with its overview.
click_window 640 451
sleep 1
click_window 696 395
screenshot_until "$SHOTS/system-map.png" 10 has_text "$SHOTS/system-map.png" $MAP_TITLE || fail "no system map"
sleep 1
screenshot "$SHOTS/system-map.png"
has_text "$SHOTS/system-map.png" 200x120+8+596 || fail "no overview lines at the bottom left"

# Its market: every header has its own place, the last far to the right.
open_market "$SHOTS/market.png"
has_text "$SHOTS/market.png" $HEADER_RIGHT || fail "the market's last columns are not apart from the first"
click_window 640 694
screenshot_until "$SHOTS/system-map-again.png" 10 has_text "$SHOTS/system-map-again.png" $MAP_TITLE ||
	fail "not back on the system map"
sleep 1
click_window 1256 24
screenshot_until "$SHOTS/flight.png" 10 is_yellow "$SHOTS/flight.png" 223 128 || fail "not back in flight"

# A course to the nearest neighbour; the inspector shows its system.
plot_course_to_neighbour
click_window 29 29
screenshot_until "$SHOTS/remote-map.png" 10 has_text "$SHOTS/remote-map.png" $MAP_TITLE || fail "no remote system"
sleep 1
screenshot "$SHOTS/remote-map.png"
crops_differ "$SHOTS/system-map.png" $MAP_TITLE "$SHOTS/remote-map.png" || fail "the remote map shows the current overview"
# Its market: the red and green differences stand in their own column, right
# of the names and prices.
open_market "$SHOTS/remote-market.png"
[ "$(price_colour_pixels "$SHOTS/remote-market.png" $ROWS_RIGHT)" -gt 100 ] ||
	fail "no price differences in their column"
[ "$(price_colour_pixels "$SHOTS/remote-market.png" $ROWS_LEFT)" -eq 0 ] ||
	fail "price differences run over the names and prices"
# "Close", the remote map's close, the star map's close: flight again.
click_window 640 694
sleep 1.5
click_window 1256 24
sleep 1.5
click_window 1256 24
screenshot_until "$SHOTS/flight-course.png" 10 has_red_text "$SHOTS/flight-course.png" $JUMP_LINE ||
	fail "no jump drive line for the plotted course"

# Three Protein Packs from the console: the hold shows one cell more, the
# last, which is selected and thrown out to float behind the ship.
cargo_hold "$SHOTS/cargo-before.png"
before=$labels_end
close_cargo_hold
xdotool key --window "$GAME_WINDOW" asciitilde
sleep 0.5
xdotool type --window "$GAME_WINDOW" --delay 50 "giveitem Protein Packs 3"
xdotool key --window "$GAME_WINDOW" Return
sleep 0.8
screenshot "$SHOTS/console.png"
xdotool key --window "$GAME_WINDOW" Escape
sleep 0.5
cargo_hold "$SHOTS/cargo-hold.png"
[ "$labels_end" -gt $((before + 60)) ] || fail "no Protein Packs in the hold after the console gave them"
click_window $((labels_end - 25)) 80
sleep 0.5
# "Jettison".
click_window 325 684
sleep 1.2
close_cargo_hold
# The next-target key, held for a moment as a player presses it: the first
# ship or container in radar range, the container at least, is selected, its
# panel top right (the hull ring on the panel's left) with the course's jump
# drive lines beside it.
xdotool keydown --window "$GAME_WINDOW" e
sleep 0.3
xdotool keyup --window "$GAME_WINDOW" e
screenshot_until "$SHOTS/hud-target.png" 10 is_yellow "$SHOTS/hud-target.png" 1062 120 ||
	fail "no target panel after selecting the container"
has_red_text "$SHOTS/hud-target.png" $JUMP_LINE || fail "the jump drive line went with the target"
has_text "$SHOTS/hud-target.png" 140x20+1090+172 || fail "no distance under the target panel"

close_window
expect_exit 0
echo "PASS"
