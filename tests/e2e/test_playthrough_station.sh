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

# Flying by the saves, as a pilot flies by the system map: each save tells
# where the ship is and where its nose points, and the saved system made
# again as loading makes it tells where the station stands and where it
# drifts to in a minute (vantrel_saveinfo). Sets NAV to "px=.. pz=.. yaw=..
# sx=.. sz=.. lx=.. lz=..".
nav_read()
{
	local info
	info=$("$BUILD_DIR/vantrel_saveinfo" "$1" stations)
	NAV="$(sed -n 's/^playerPos=\([^ ]*\) [^ ]* \(.*\)$/px=\1 pz=\2/p' <<<"$info")"
	NAV="$NAV $(sed -n 's/^playerYaw=/yaw=/p' <<<"$info")"
	NAV="$NAV $(sed -n 's/^station0=\([^ ]*\) \(.*\)$/sx=\1 sz=\2/p' <<<"$info")"
	NAV="$NAV $(sed -n 's/^station0In60s=\([^ ]*\) \(.*\)$/lx=\1 lz=\2/p' <<<"$info")"
	[[ "$NAV" == *px=*yaw=*sx=*lx=* ]] || fail "no position or station in $1: $info"
}
# The next leg from NAV: "dock" beside the station, or "<turn> <units>": the
# turn of the nose in degrees (positive: left) toward where the station will
# be once the leg is flown, and the leg's length.
nav_plan()
{
	awk -v state="$NAV" 'BEGIN {
		n = split(state, kv, " ")
		for (i = 1; i <= n; i++) { split(kv[i], p, "="); v[p[1]] = p[2] }
		dx = v["sx"] - v["px"]; dz = v["sz"] - v["pz"]
		d = sqrt(dx * dx + dz * dz)
		if (d < 150) { print "dock"; exit }
		lead = (d / 120 + 8) / 60
		dx += lead * (v["lx"] - v["sx"]); dz += lead * (v["lz"] - v["sz"])
		t = atan2(dx, dz) * 45 / atan2(1, 1) - v["yaw"]
		while (t > 180) t -= 360
		while (t <= -180) t += 360
		printf "%.3f %.0f\n", t, sqrt(dx * dx + dz * dz)
	}'
}
# Turns the nose by the degrees given (positive: left) by mouse steering:
# 32 pixels off the middle turn it 4.8 degrees a second, 96 pixels 43 (and
# some 5 more as the turn comes and goes).
nav_turn()
{
	local deg=$1 dir=-1 off=32 rate=4.8 t
	if [ "${deg:0:1}" = "-" ]; then
		dir=1
		deg=${deg#-}
	fi
	if awk -v d="$deg" 'BEGIN { exit !(d > 15) }'; then
		off=96
		rate=43.2
		deg=$(awk -v d="$deg" 'BEGIN { print d - 5 }')
	fi
	t=$(awk -v d="$deg" -v r=$rate 'BEGIN { printf "%.3f", d / r }')
	xdotool mousemove --window "$GAME_WINDOW" 640 360
	xdotool key --window "$GAME_WINDOW" m
	xdotool mousemove --window "$GAME_WINDOW" $((640 + dir * off)) 360
	sleep "$t"
	xdotool mousemove --window "$GAME_WINDOW" 640 360
	xdotool key --window "$GAME_WINDOW" m
	sleep 1
}
# The white of the HUD's speed line, bottom left, from a fresh screenshot
# into $1 (the slipstream's tunnel behind it is blue); false when no
# screenshot could be taken.
speed_line()
{
	import -window "$GAME_WINDOW" "$WORK_DIR/speed.png" 2>/dev/null &&
		convert "$WORK_DIR/speed.png" -crop 170x14+5+701 +repage -fx 'r > 0.92 && g > 0.92 && b > 0.92 ? 1 : 0' "$1"
}
# A leg toward the station from rest, then all stop. A long one in the
# slipstream (16 units/s^2 up to 120 units/s), which gives way by itself in
# the station's docking range: flown until the speed line no longer reads
# "Velocity: Slipstream" as it did once under way (true), or for twice the
# time the leg takes (false; a busy machine slows the world). A short one on
# the engine (16 units/s^2 up to 38 units/s) with all stop at the key's
# release (10 units/s^2); true.
nav_leg()
{
	local units=$1 t end n near=1
	if [ "$units" -gt 600 ]; then
		t=$(awk -v u="$units" 'BEGIN { printf "%d", 2 * (7.5 + (u - 450) / 120) + 5 }')
		end=$((SECONDS + t))
		near=0
		xdotool key --window "$GAME_WINDOW" z
		sleep 2.5
		until speed_line "$WORK_DIR/slipstream.png"; do sleep 0.2; done
		while [ "$SECONDS" -lt "$end" ]; do
			speed_line "$WORK_DIR/speed-now.png" || continue
			# Passing the star, its glare whites the line out: no reading.
			[ "$(convert "$WORK_DIR/speed-now.png" -format '%[fx:int(mean*w*h)]' info:)" -lt 700 ] || continue
			n=$(compare -metric AE "$WORK_DIR/slipstream.png" "$WORK_DIR/speed-now.png" null: 2>&1)
			if [ "${n%%.*}" -gt 60 ] 2>/dev/null; then
				near=1
				break
			fi
		done
		xdotool key --window "$GAME_WINDOW" z
		sleep 0.9
	else
		t=$(awk -v u="$units" 'BEGIN { printf "%.2f", u <= 120 ? sqrt(u / 20.8) : 2.4 + (u - 117) / 38 }')
		xdotool keydown --window "$GAME_WINDOW" w
		sleep "$t"
		xdotool keyup --window "$GAME_WINDOW" w
	fi
	xdotool key --window "$GAME_WINDOW" s
	sleep 4
	[ "$near" = 1 ]
}
# The ship menu's dock option, as at Osiwa; true once the hub shows.
dock_here()
{
	local shot="$WORK_DIR/docking-2.png" try i
	for try in 1 2; do
		click_window 640 451
		sleep 0.8
		click_window 696 507
		for i in $(seq 1 12); do
			sleep 0.5
			import -window "$GAME_WINDOW" "$shot" 2>/dev/null && is_station_header "$shot" && return 0
		done
		click_window 640 451
		sleep 0.5
	done
	return 1
}
# Flies to the current system's station and docks there: a turn of more than
# 15 degrees is checked in a save before the leg, a smaller one flown at once.
# The saves of the flight go again once read.
fly_to_station()
{
	local step plan save last="" turn units
	for step in $(seq 1 12); do
		save=$(ls -t "$SAVES"/VantrelSave-*.sav | head -n 1)
		nav_read "$save"
		[ -n "$last" ] && rm -f "$last"
		last=$save
		case "$(basename "$save")" in VantrelSave-[123].sav) last="" ;; esac
		plan=$(nav_plan)
		echo "navigation $step: $NAV: $plan"
		if [ "$plan" = dock ]; then
			dock_here && break
		else
			read -r turn units <<<"$plan"
			nav_turn "$turn"
			if awk -v t="$turn" 'BEGIN { exit !(t <= 15 && t >= -15) }'; then
				nav_leg "$units" && dock_here && break
			fi
		fi
		save_new_slot
	done
	[ -n "$last" ] && rm -f "$last"
	is_station_header "$WORK_DIR/docking-2.png" || fail "the ship did not dock at the station of star $arrived"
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
# menu, zoomed in on Osiwa's neighbourhood; a click on Lufle, 354 ly off,
# plots a course (wherever a jump arrives there, its station is at most some
# 10,300 units away); the map closed, the ship menu's jump option; the ship
# arrives in Lufle's system.
plot_course_to_neighbour 354.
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

# The new system's station: flown to and docked at, its hub shown, and
# "Launch" out again; saves on either side agree. The saves of the flight go
# once the flight is over.
fly_to_station
screenshot "$WORK_DIR/hub-2.png"
is_station_header "$WORK_DIR/hub-2.png" || fail "no hub at the station of star $arrived"
save_new_slot
docked=$(ls -t "$SAVES"/VantrelSave-*.sav | head -n 1)
[ "$(save_value "$docked" systemIndex)" = "$arrived" ] || fail "docked in star $(save_value "$docked" systemIndex), not $arrived"
[ "$(save_value "$docked" playerDocked)" = 1 ] || fail "the save at the second station is not docked"
click_window 960 480
screenshot_until "$WORK_DIR/launched-2.png" 30 is_yellow "$WORK_DIR/launched-2.png" 223 128 ||
	fail "no flight after Launch from the second station"
is_station_header "$WORK_DIR/launched-2.png" && fail "the header bar stays in flight after the second launch"
sleep 2
save_new_slot
launched=$(ls -t "$SAVES"/VantrelSave-*.sav | head -n 1)
[ "$(save_value "$launched" playerDocked)" = 0 ] || fail "the ship is still docked after the second Launch"
[ "$(save_value "$launched" systemIndex)" = "$arrived" ] || fail "launched into another system"
find "$SAVES" -name 'VantrelSave-*.sav' ! -name 'VantrelSave-[123].sav' -delete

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
