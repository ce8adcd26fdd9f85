#!/usr/bin/env bash
# The first visit to a station, with real input: New Game, the ship flown
# into Osiwa's docking range and docked through the ship menu; the hub with
# the date and the credits; the Stock Market: Antimatter bought into the
# hold and part of it sold back; a save while docked agrees with the prices
# shown; "Launch" back to flight, where a second save holds the same credits
# with the ship undocked; the first jump, to the nearest neighbour on the star
# map, arrives there; the docked save loaded from the title opens on the
# station with the same credits and hold.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SAVES="$XDG_CONFIG_HOME/Vantrel/Save"
# Osiwa's price of Antimatter: the market is the same on every run.
ANTIMATTER_PRICE=42

save_value()
{
	"$BUILD_DIR/vantrel_saveinfo" "$1" | sed -n "s/^$2=//p"
}
lines_of()
{
	grep -cxF -- "$1" "$GAME_LOG"
}
# The pause page with Escape, "Save/Load Game", "NEW SAVEGAME", "Save" and
# "Cancel"; waits for the save to be written, then "Resume Game".
save_new_slot()
{
	local before i
	before=$(lines_of "Writing out 16 blobs.")
	xdotool key --window "$GAME_WINDOW" Escape
	sleep 1.2
	click_window 640 288
	sleep 1.2
	click_window 640 160
	sleep 1.2
	click_window 160 684
	for i in $(seq 1 100); do
		[ "$(lines_of "Writing out 16 blobs.")" -gt "$before" ] && break
		sleep 0.1
	done
	[ "$(lines_of "Writing out 16 blobs.")" -gt "$before" ] || fail "the save was not written"
	sleep 0.5
	click_window 1120 684
	sleep 1.2
	click_window 640 144
	sleep 1.2
}
# Mean brightness (0-1000) of a box of a screenshot.
box_mean()
{
	convert "$1" -crop "$2" -colorspace Gray -format '%[fx:int(1000*mean)]' info:
}

new_game
dock_at_station

# The hub: the header bar with the date, the title and "Credits: 10000",
# and the six buttons below it.
sleep 1
screenshot "$WORK_DIR/hub.png"
is_station_header "$WORK_DIR/hub.png" || fail "no header bar on the hub"
[ "$(box_mean "$WORK_DIR/hub.png" 130x14+0+3)" -gt "$(box_mean "$WORK_DIR/hub.png" 130x14+300+3)" ] || fail "no date in the header"
for xy in "320 240" "640 240" "960 240" "320 480" "640 480" "960 480"; do
	is_light_grey "$WORK_DIR/hub.png" ${xy% *} $((${xy#* } - 20)) || fail "no hub button at $xy"
done

# "Stock Market": the goods table, scrolled to its end, where Antimatter is.
click_window 320 240
screenshot_until "$WORK_DIR/market.png" 10 is_light_grey "$WORK_DIR/market.png" 100 699 || fail "no Stock Market"
xdotool mousemove --window "$GAME_WINDOW" 640 360
for i in $(seq 1 20); do xdotool click 5; done
sleep 1.5
click_window 200 500
sleep 0.8
screenshot "$WORK_DIR/market-before.png"

# "Buy", ten with "+10", "Send To Ship" left ticked, then the popup's "Buy".
click_window 218 699
sleep 1.2
screenshot "$WORK_DIR/buy-popup.png"
is_light_grey "$WORK_DIR/buy-popup.png" 598 390 || fail "the Send To Ship box does not start ticked"
click_window 725 345
sleep 0.5
click_window 545 435
sleep 1.2
screenshot "$WORK_DIR/market-bought.png"
# The credits in the header and the hold's column changed.
crops_differ "$WORK_DIR/market-before.png" 110x16+1170+2 "$WORK_DIR/market-bought.png" ||
	fail "the credits did not change after buying"
crops_differ "$WORK_DIR/market-before.png" 60x20+460+490 "$WORK_DIR/market-bought.png" ||
	fail "the hold's Antimatter did not change after buying"

# "Sell" three of them back.
click_window 640 699
sleep 1.2
for i in 1 2 3; do
	click_window 690 345
	sleep 0.3
done
click_window 545 435
sleep 1.2
screenshot "$WORK_DIR/market-sold.png"
crops_differ "$WORK_DIR/market-bought.png" 60x20+460+490 "$WORK_DIR/market-sold.png" ||
	fail "the hold's Antimatter did not change after selling"

# A save while docked: the credits are those of the trades.
save_new_slot
[ -f "$SAVES/VantrelSave-1.sav" ] || fail "no save written while docked"
want=$((10000 - 10 * ANTIMATTER_PRICE + 3 * ANTIMATTER_PRICE))
[ "$(save_value "$SAVES/VantrelSave-1.sav" credits)" = "$want" ] ||
	fail "credits after the trades: $(save_value "$SAVES/VantrelSave-1.sav" credits), expected $want"
[ "$(save_value "$SAVES/VantrelSave-1.sav" playerDocked)" = 1 ] || fail "the docked save is not docked"

# Back to the hub after the pause, "Exit" the market, "Launch": flight.
screenshot_until "$WORK_DIR/back.png" 10 is_station_header "$WORK_DIR/back.png" || fail "not back at the station after saving"
click_window 1060 699
sleep 1.2
click_window 960 480
screenshot_until "$WORK_DIR/launched.png" 30 is_yellow "$WORK_DIR/launched.png" 223 128 || fail "no flight after Launch"
is_station_header "$WORK_DIR/launched.png" && fail "the header bar stays in flight"
sleep 2
save_new_slot
[ "$(save_value "$SAVES/VantrelSave-2.sav" credits)" = "$want" ] || fail "the credits changed in flight"
[ "$(save_value "$SAVES/VantrelSave-2.sav" playerDocked)" = 0 ] || fail "the ship is still docked after Launch"

# The first jump, with Antimatter in the hold: the star map from the ship
# menu, zoomed in on Osiwa's neighbourhood; a click on the nearest named
# neighbour plots a course; the map closed, the ship menu's jump option; the
# ship arrives in the neighbour's system.
plot_course_to_neighbour
click_window 1256 24
sleep 1.5
markets=$(grep -c "^Initializing system market for system " "$GAME_LOG")
# No jump while the launch's drift out of the bay runs; a touch of steering
# ends the drift, as it does for a player.
xdotool keydown --window "$GAME_WINDOW" d
sleep 0.4
xdotool keyup --window "$GAME_WINDOW" d
sleep 1
click_window 640 451
sleep 1
click_window 583 507
for i in $(seq 1 600); do
	[ "$(grep -c "^Initializing system market for system " "$GAME_LOG")" -gt "$markets" ] && break
	sleep 0.1
done
arrived=$(grep "^Initializing system market for system " "$GAME_LOG" | tail -n 1 | sed 's/.*for system \([0-9]*\)\..*/\1/')
[ -n "$arrived" ] && [ "$arrived" != "$(save_value "$SAVES/VantrelSave-2.sav" systemIndex)" ] ||
	fail "the jump did not arrive in another system"
screenshot_until "$WORK_DIR/arrived.png" 20 is_yellow "$WORK_DIR/arrived.png" 223 128 || fail "no HUD after the jump"
save_new_slot
[ "$(save_value "$SAVES/VantrelSave-3.sav" systemIndex)" = "$arrived" ] || fail "the save after the jump is not in star $arrived"

# Quit; start again and load the docked save from the title: the game opens
# on the station with the same credits and the same hold.
xdotool key --window "$GAME_WINDOW" Escape
sleep 1.2
click_window 640 576
expect_exit 0
start_game
wait_for_output "Max Shields = 100" 120
main_menu
# "Resume Game" lists the saves as its page opens; a click that lands while
# "Main" is still settling is lost, so click until the list is read.
for i in 1 2 3 4 5; do
	click_window 640 360
	for j in $(seq 1 40); do
		grep -qxF "Loading Save Game $SAVES/VantrelSave-1.sav" "$GAME_LOG" && break 2
		sleep 0.2
	done
done
wait_for_output "Loading Save Game $SAVES/VantrelSave-1.sav" 30
sleep 1
row=0
for name in $(grep -o "^Loading Save Game $SAVES/VantrelSave-[0-9]*\.sav$" "$GAME_LOG" | sed 's#.*/##'); do
	[ "$name" = "VantrelSave-1.sav" ] && break
	row=$((row + 1))
done
# The row, then "Load"; on a slow machine a click can land before the page
# takes it, so both go again until the load starts.
for i in 1 2 3 4 5; do
	click_window 640 $((160 + 140 * row))
	sleep 1.2
	click_window 335 694
	for j in $(seq 1 50); do
		grep -qxF "Loading save game from $SAVES/VantrelSave-1.sav" "$GAME_LOG" && break 2
		sleep 0.2
	done
done
wait_for_output "Loading save game from $SAVES/VantrelSave-1.sav" 30
screenshot_until "$WORK_DIR/loaded.png" 20 is_station_header "$WORK_DIR/loaded.png" || fail "the docked save did not open on the station"
click_window 320 240
screenshot_until "$WORK_DIR/loaded-market.png" 10 is_light_grey "$WORK_DIR/loaded-market.png" 100 699 ||
	fail "no Stock Market after loading"
xdotool mousemove --window "$GAME_WINDOW" 640 360
for i in $(seq 1 20); do xdotool click 5; done
sleep 1.5
click_window 200 500
sleep 0.8
screenshot "$WORK_DIR/loaded-market.png"
crops_differ "$WORK_DIR/market-sold.png" 110x16+1170+2 "$WORK_DIR/loaded-market.png" &&
	fail "the credits shown differ after loading"
crops_differ "$WORK_DIR/market-sold.png" 60x20+460+490 "$WORK_DIR/loaded-market.png" &&
	fail "the hold's Antimatter differs after loading"
echo "PASS"
