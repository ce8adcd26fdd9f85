#!/usr/bin/env bash
# The first visit to a station, with real input: New Game, the ship flown
# into Osiwa's docking range and docked through the ship menu; the hub with
# the date and the credits; the Stock Market: Antimatter bought into the
# hold and part of it sold back; a save while docked agrees with the prices
# shown; "Launch" back to flight, where a second save holds the same credits
# with the ship undocked; the first jump, to the neighbour Lufle on the star
# map, arrives there; the ship flown to Lufle's station, docked there and
# launched again; the docked save loaded from the title opens on the station
# with the same credits and hold.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Osiwa's price of Antimatter: the market is the same on every run.
ANTIMATTER_PRICE=42

save_value()
{
	"$BUILD_DIR/vantrel_saveinfo" "$1" | sed -n "s/^$2=//p"
}
# After "Launch" ($1 names it) the hub goes at once, but the ship stays in
# the station until its bay is free: a ship granted the bay flies its
# approach and runs in first, some 15-20 s of the game's time. Saves 2 s
# of the game's time after the click (clear of the bay if it left at once)
# and again every 2 s while the save still has the ship docked, each docked
# save removed so that the slots keep their numbers; at most
# E2E_FLIGHT_WAIT s.
# The game is left on the pause page after the save.
save_once_launched()
{
	local start=$SECONDS latest
	while true; do
		wait_game_seconds 2
		save_new_slot
		latest=$(ls -t "$SAVES"/VantrelSave-*.sav | head -n 1)
		[ "$(save_value "$latest" playerDocked)" = 0 ] && break
		[ $((SECONDS - start)) -lt "$E2E_FLIGHT_WAIT" ] ||
			fail "the ship is still docked $E2E_FLIGHT_WAIT s after $1"
		echo "[${SECONDS} s] the ship still waits in the station for its bay"
		rm -f "$latest"
		resume_game
	done
	step_done "the ship out of the station after $1" "$start"
}
# The market's table, the buy and sell popup over it, and the popup's amount.
TABLE=1240x600+10+40
POPUP=380x220+450+250
AMOUNT=80x20+600+333
PAGE=1280x680+0+40
# From the hub: the "Stock Market", its table scrolled to its end, where
# Antimatter is, and Antimatter picked; the page is left in $1.
open_market_at_antimatter()
{
	click_window 320 240
	wait_for_page "$1" "the Stock Market" $PAGE is_light_grey "$1" 100 699
	cp "$1" "$WORK_DIR/market-top.png"
	xdotool mousemove --window "$GAME_WINDOW" 640 360
	for i in $(seq 1 20); do xdotool click 5; done
	wait_for_screen "$1" "the goods table to scroll" crops_differ "$WORK_DIR/market-top.png" $TABLE "$1" 1000
	wait_still "$1" $TABLE
	click_to_change 200 500 "$1" 1240x24+10+488
}
# A click on the market's "Buy" (218) or "Sell" (640) button: the popup.
open_popup()
{
	click_to_change "$1" 699 "$2" $POPUP
	wait_still "$2" $POPUP
}


new_game
dock_at_station

# The hub: the header bar with the date, the title and "Credits: 10000",
# and the six buttons below it.
wait_still "$WORK_DIR/hub.png" $PAGE
is_station_header "$WORK_DIR/hub.png" || fail "no header bar on the hub"
[ "$(box_mean "$WORK_DIR/hub.png" 130x14+0+3)" -gt "$(box_mean "$WORK_DIR/hub.png" 130x14+300+3)" ] || fail "no date in the header"
for xy in "320 240" "640 240" "960 240" "320 480" "640 480" "960 480"; do
	is_light_grey "$WORK_DIR/hub.png" ${xy% *} $((${xy#* } - 20)) || fail "no hub button at $xy"
done

# "Stock Market": Antimatter at the end of the goods table.
open_market_at_antimatter "$WORK_DIR/market-before.png"

# "Buy", ten with "+10", "Send To Ship" left ticked, then the popup's "Buy".
open_popup 218 "$WORK_DIR/buy-popup.png"
is_light_grey "$WORK_DIR/buy-popup.png" 598 390 || fail "the Send To Ship box does not start ticked"
click_to_change 725 345 "$WORK_DIR/buy-ten.png" $AMOUNT
click_window 545 435
# The credits in the header and the hold's column changed.
wait_for_screen "$WORK_DIR/market-bought.png" "the credits to change after buying" \
	crops_differ "$WORK_DIR/market-before.png" 110x16+1170+2 "$WORK_DIR/market-bought.png"
wait_for_screen "$WORK_DIR/market-bought.png" "the hold's Antimatter to change after buying" \
	crops_differ "$WORK_DIR/market-before.png" 60x20+460+490 "$WORK_DIR/market-bought.png"
wait_still "$WORK_DIR/market-bought.png" $PAGE

# "Sell" three of them back.
open_popup 640 "$WORK_DIR/sell-popup.png"
for i in 1 2 3; do
	click_to_change 690 345 "$WORK_DIR/sell-$i.png" $AMOUNT
done
click_window 545 435
wait_for_screen "$WORK_DIR/market-sold.png" "the hold's Antimatter to change after selling" \
	crops_differ "$WORK_DIR/market-bought.png" 60x20+460+490 "$WORK_DIR/market-sold.png"
wait_still "$WORK_DIR/market-sold.png" $PAGE

# A save while docked: the credits are those of the trades.
save_new_slot
[ -f "$SAVES/VantrelSave-1.sav" ] || fail "no save written while docked"
want=$((10000 - 10 * ANTIMATTER_PRICE + 3 * ANTIMATTER_PRICE))
[ "$(save_value "$SAVES/VantrelSave-1.sav" credits)" = "$want" ] ||
	fail "credits after the trades: $(save_value "$SAVES/VantrelSave-1.sav" credits), expected $want"
[ "$(save_value "$SAVES/VantrelSave-1.sav" playerDocked)" = 1 ] || fail "the docked save is not docked"

# Back to the market after the pause, "Exit" the market, "Launch": flight.
resume_game
wait_for_page "$WORK_DIR/back.png" "the market after saving" $PAGE is_light_grey "$WORK_DIR/back.png" 100 699
is_station_header "$WORK_DIR/back.png" || fail "not back at the station after saving"
click_window 1060 699
wait_for_page "$WORK_DIR/hub-again.png" "the hub after the market" $PAGE is_light_grey "$WORK_DIR/hub-again.png" 640 220
click_window 960 480
wait_for_screen "$WORK_DIR/launched.png" "flight after Launch" hud_shown "$WORK_DIR/launched.png"
is_station_header "$WORK_DIR/launched.png" && fail "the header bar stays in flight"
# The station's lit hull across the top of the view, where the header bar's
# points were once looked for only at two places, is still flight.
convert -size 40x20 gradient:"rgb(190,190,190)-rgb(120,120,120)" "$WORK_DIR/hull.png"
convert "$WORK_DIR/launched.png" "$WORK_DIR/hull.png" -geometry +380+0 -composite \
	"$WORK_DIR/hull.png" -geometry +880+0 -composite -alpha off "$WORK_DIR/launched-hull.png"
is_station_header "$WORK_DIR/launched-hull.png" && fail "a lit hull at the top of the view was taken for the header bar"
save_once_launched Launch
[ "$(save_value "$SAVES/VantrelSave-2.sav" credits)" = "$want" ] || fail "the credits changed in flight"
[ "$(save_value "$SAVES/VantrelSave-2.sav" playerDocked)" = 0 ] || fail "the ship is still docked after Launch"
resume_game

# The first jump, with Antimatter in the hold: the star map from the ship
# menu, zoomed in on Osiwa's neighbourhood; a click on Lufle, 354 ly off,
# plots a course (wherever a jump arrives there, its station is at most some
# 10,300 units away); the map closed, the ship menu's jump option; the ship
# arrives in Lufle's system.
plot_course_to_neighbour 354.
click_for_page 1256 24 "$WORK_DIR/flight.png" "flight after closing the star map" is_star_map in_flight
markets=$(grep -c "^Initializing system market for system " "$GAME_LOG")
# No jump while the launch's drift out of the bay runs; a touch of steering
# ends the drift, as it does for a player.
hold_key d 0.4
open_ship_ring
ring_option_lit "$WORK_DIR/ring.png" jump || fail "the ship menu's jump option is not lit with a course plotted"
click_window "$(ring_option_x jump)" "$(ring_option_y jump)"
wait_until "the jump to arrive (a new system's market)" "$E2E_FLIGHT_WAIT" more_matches_than "^Initializing system market for system " "$markets"
arrived=$(grep "^Initializing system market for system " "$GAME_LOG" | tail -n 1 | sed 's/.*for system \([0-9]*\)\..*/\1/')
[ -n "$arrived" ] && [ "$arrived" != "$(save_value "$SAVES/VantrelSave-2.sav" systemIndex)" ] ||
	fail "the jump did not arrive in another system"
wait_for_screen "$WORK_DIR/arrived.png" "the HUD after the jump" hud_shown "$WORK_DIR/arrived.png"
save_new_slot
[ "$(save_value "$SAVES/VantrelSave-3.sav" systemIndex)" = "$arrived" ] || fail "the save after the jump is not in star $arrived"
resume_game

# The new system's station: flown to and docked at, its hub shown, and
# "Launch" out again; saves on either side agree. The saves of the flight go
# once the flight is over.
fly_to_station
is_station_header "$WORK_DIR/docking.png" || fail "the ship did not dock at the station of star $arrived"
wait_for_page "$WORK_DIR/hub-2.png" "the hub of the station of star $arrived" $PAGE is_light_grey "$WORK_DIR/hub-2.png" 640 220
save_new_slot
docked=$(ls -t "$SAVES"/VantrelSave-*.sav | head -n 1)
[ "$(save_value "$docked" systemIndex)" = "$arrived" ] || fail "docked in star $(save_value "$docked" systemIndex), not $arrived"
[ "$(save_value "$docked" playerDocked)" = 1 ] || fail "the save at the second station is not docked"
resume_game
wait_for_page "$WORK_DIR/hub-2.png" "the hub again after saving" $PAGE is_light_grey "$WORK_DIR/hub-2.png" 640 220
click_window 960 480
wait_for_screen "$WORK_DIR/launched-2.png" "flight after Launch from the second station" hud_shown "$WORK_DIR/launched-2.png"
is_station_header "$WORK_DIR/launched-2.png" && fail "the header bar stays in flight after the second launch"
save_once_launched "the second Launch"
launched=$(ls -t "$SAVES"/VantrelSave-*.sav | head -n 1)
[ "$(save_value "$launched" playerDocked)" = 0 ] || fail "the ship is still docked after the second Launch"
[ "$(save_value "$launched" systemIndex)" = "$arrived" ] || fail "launched into another system"
find "$SAVES" -name 'VantrelSave-*.sav' ! -name 'VantrelSave-[123].sav' -delete

# Quit; start again and load the docked save from the title: the game opens
# on the station with the same credits and the same hold.
click_window 640 576
expect_exit 0
start_game
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
main_menu
# "Resume Game" lists the saves as its page opens.
click_window 640 360
wait_for_output "Loading Save Game $SAVES/VantrelSave-1.sav"
wait_for_page "$WORK_DIR/load-page.png" "the load page" 60x30+35+679 is_light_grey "$WORK_DIR/load-page.png" 335 694
row=0
for name in $(grep -o "^Loading Save Game $SAVES/VantrelSave-[0-9]*\.sav$" "$GAME_LOG" | sed 's#.*/##'); do
	[ "$name" = "VantrelSave-1.sav" ] && break
	row=$((row + 1))
done
# The row, then "Load".
click_to_change 640 $((160 + 140 * row)) "$WORK_DIR/load-picked.png" 1240x130+20+$((95 + 140 * row))
click_window 335 694
wait_for_output "Loading save game from $SAVES/VantrelSave-1.sav"
wait_for_page "$WORK_DIR/loaded.png" "the docked save to open on the station" $PAGE is_station_header "$WORK_DIR/loaded.png"
open_market_at_antimatter "$WORK_DIR/loaded-market.png"
crops_differ "$WORK_DIR/market-sold.png" 110x16+1170+2 "$WORK_DIR/loaded-market.png" &&
	fail "the credits shown differ after loading"
crops_differ "$WORK_DIR/market-sold.png" 60x20+460+490 "$WORK_DIR/loaded-market.png" &&
	fail "the hold's Antimatter differs after loading"
echo "PASS"
