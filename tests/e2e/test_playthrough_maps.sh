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

# Pixels of a box of screenshot $1 in the clear red or green of a price
# difference.
price_colour_pixels()
{
	convert "$1" -crop "$2" +repage \
		-fx '(r > 0.6 && g < 0.3 && b < 0.3) || (g > 0.6 && r < 0.3 && b < 0.3) ? 1 : 0' \
		-format '%[fx:int(w*h*mean)]' info:
}
# The system map (its overview's title at the top) and the market page
# from a map's inspector (its "Close" button along the bottom); each settles
# on its static parts.
system_map()
{
	has_text "$1" $MAP_TITLE && ! is_light_grey "$1" 1000 694
}
market_page()
{
	is_light_grey "$1" 1000 694
}
OVERVIEW=200x120+8+596
BUTTONS=1240x40+20+674
# The market page from a map page's inspector, top left.
open_market()
{
	click_for_page 32 32 "$1" "the market page" system_map market_page
	wait_still "$1" $BUTTONS
}
# The ship menu's "Cargo Hold". The hold's cells run left to right under
# their white labels; the x where the labels end is kept in $labels_end.
cargo_hold()
{
	open_ship_menu_cell 320 "$1"
	labels_end=$(convert "$1" -crop 1240x20+20+100 +repage -fx '(r > 0.8 && g > 0.8 && b > 0.8) ? 1 : 0' \
		-trim -format '%[fx:page.x + w]' info:)
	labels_end=$((20 + labels_end))
}

new_game

# The ship menu's system option: Osiwa's map with its overview.
open_ship_ring
click_for_page "$(ring_option_x system)" "$(ring_option_y system)" "$SHOTS/system-map.png" "the system map" \
	ring_shown system_map
wait_still "$SHOTS/system-map.png" $OVERVIEW
has_text "$SHOTS/system-map.png" $OVERVIEW || fail "no overview lines at the bottom left"

# Its market: every header has its own place, the last far to the right.
open_market "$SHOTS/market.png"
has_text "$SHOTS/market.png" $HEADER_RIGHT || fail "the market's last columns are not apart from the first"
click_for_page 640 694 "$SHOTS/system-map-again.png" "the system map again" market_page system_map
wait_still "$SHOTS/system-map-again.png" $OVERVIEW
click_for_page 1256 24 "$SHOTS/flight.png" "flight after the system map" system_map in_flight

# A course to the nearest neighbour; the inspector shows its system.
plot_course_to_neighbour
# A line across a neighbour's marker (here an upright grey one through its
# middle, as the galactic plane's grid draws them) leaves it one marker,
# where it was.
listed=$(star_markers "$WORK_DIR/star-map-listed-1.png")
read -r x y < <(awk '($1 - 640) ^ 2 + ($2 - 360) ^ 2 > 64 { print; exit }' <<<"$listed")
convert "$WORK_DIR/star-map-listed-1.png" +antialias -stroke "rgb(128,128,128)" \
	-draw "line $x,$((y - 12)) $x,$((y + 12))" "$WORK_DIR/star-map-crossed.png"
same_markers "$listed" "$(star_markers "$WORK_DIR/star-map-crossed.png")" ||
	fail "a line across the marker at $x,$y was read as other markers"
click_for_page 29 29 "$SHOTS/remote-map.png" "the remote system" is_star_map system_map
wait_still "$SHOTS/remote-map.png" $OVERVIEW
crops_differ "$SHOTS/system-map.png" $MAP_TITLE "$SHOTS/remote-map.png" || fail "the remote map shows the current overview"
# Its market: the red and green differences stand in their own column, right
# of the names and prices.
open_market "$SHOTS/remote-market.png"
[ "$(price_colour_pixels "$SHOTS/remote-market.png" $ROWS_RIGHT)" -gt 100 ] ||
	fail "no price differences in their column"
[ "$(price_colour_pixels "$SHOTS/remote-market.png" $ROWS_LEFT)" -eq 0 ] ||
	fail "price differences run over the names and prices"
# "Close", the remote map's close, the star map's close: flight again.
click_for_page 640 694 "$SHOTS/remote-map-again.png" "the remote system again" market_page system_map
wait_still "$SHOTS/remote-map-again.png" $OVERVIEW
click_for_page 1256 24 "$SHOTS/star-map-again.png" "the star map again" system_map is_star_map
wait_still "$SHOTS/star-map-again.png" 1080x600+100+60
click_window 1256 24
wait_for_screen "$SHOTS/flight-course.png" "the jump drive line for the plotted course" \
	jump_line_shown "$SHOTS/flight-course.png"

# Three Protein Packs from the console: the hold shows one cell more, the
# last, which is selected and thrown out to float behind the ship.
cargo_hold "$SHOTS/cargo-before.png"
before=$labels_end
close_ship_menu 955
console_command "giveitem Protein Packs 3"
cargo_hold "$SHOTS/cargo-hold.png"
[ "$labels_end" -gt $((before + 60)) ] || fail "no Protein Packs in the hold after the console gave them"
click_to_change $((labels_end - 25)) 80 "$SHOTS/packs-picked.png" 50x40+$((labels_end - 50))+60
# "Jettison": the cell goes.
click_to_change 325 684 "$SHOTS/jettisoned.png" 1240x20+20+100
close_ship_menu 955
# The next-target key, held for a moment as a player presses it: the first
# ship or container in radar range, the container at least, is selected, its
# panel top right (the distance under it) with the course's jump drive lines
# beside it.
screenshot "$SHOTS/hud-before-target.png"
hold_key e 0.3
wait_for_screen "$SHOTS/hud-target.png" "the target panel after selecting the container" \
	target_panel_shown "$SHOTS/hud-target.png" "$SHOTS/hud-before-target.png"
jump_line_shown "$SHOTS/hud-target.png" || fail "the jump drive line went with the target"

close_window
expect_exit 0
echo "PASS"
