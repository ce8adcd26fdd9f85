# lib.sh: shared steps of the end-to-end tests, sourced by every test_*.sh.
# Each test runs the real game under its own Xvfb server with a fresh user
# folder, drives it with xdotool and checks what it prints, writes and shows.
#
#   source "$(dirname "$0")/lib.sh"; e2e_init "$@"
#   start_game; wait_for_output "Scale = 1"; ...; close_game
#
# The machine may be busy and the game slow to draw: every step waits for
# what it looks for (a line of output, a pixel, a file) up to a generous
# limit instead of sleeping a fixed time, and a step that runs out of time
# fails naming what it was waiting for. A fixed sleep is only right where
# the time itself is the input (a key held down, the world left to run).

set -u

e2e_init()
{
	BUILD_DIR=$(cd "$1" && pwd)
	# Re-run this script inside a private X server.
	if [ -z "${VANTREL_E2E_INNER:-}" ]; then
		exec "$(dirname "${BASH_SOURCE[0]}")/../../scripts/with-xvfb.sh" env VANTREL_E2E_INNER=1 bash "$0" "$@"
	fi
	WORK_DIR=$(mktemp -d /tmp/vantrel-e2e-XXXXXX)
	export XDG_CONFIG_HOME="$WORK_DIR/config"
	mkdir -p "$XDG_CONFIG_HOME"
	GAME_LOG="$WORK_DIR/game.log"
	GAME_PID=""
	trap e2e_cleanup EXIT
}

e2e_cleanup()
{
	if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
		kill -9 "$GAME_PID" 2>/dev/null
	fi
	if [ -n "${KEEP_E2E_DIR:-}" ]; then
		echo "kept $WORK_DIR"
	else
		rm -rf "$WORK_DIR"
	fi
}

# Fails the test: the reason, then the end of the game's output.
fail()
{
	echo "FAIL: $*"
	echo "---- the game's last 60 lines of output ----"
	tail -n 60 "$GAME_LOG" 2>/dev/null
	exit 1
}

# Starts the game in the background; its output goes to $GAME_LOG.
start_game()
{
	: >"$GAME_LOG"
	"$BUILD_DIR/vantrel" >>"$GAME_LOG" 2>&1 &
	GAME_PID=$!
	GAME_WINDOW=""
	wait_until "the window titled Vantrel" "$E2E_START_WAIT" game_window_open
}
game_window_open()
{
	GAME_WINDOW=$(xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null | head -n 1)
	[ -n "$GAME_WINDOW" ] && return 0
	kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before its window opened"
	return 1
}

# ---- Waiting --------------------------------------------------------------
# Limits in seconds: a step on the screen, and the game's start (which may
# generate the galaxy). Generous, since a step that succeeds ends at once.
E2E_WAIT=${E2E_WAIT:-60}
E2E_START_WAIT=${E2E_START_WAIT:-240}

# Runs the command $3... every fifth of a second until it succeeds; fails
# after $2 seconds, naming the step $1 that it was waiting for.
wait_until()
{
	local what="$1" limit="$2" start=$SECONDS
	shift 2
	until "$@"; do
		[ $((SECONDS - start)) -lt "$limit" ] || fail "timed out after $limit s waiting for $what"
		sleep 0.2
	done
}

# Waits until the game's output holds a line equal to $1 ($2 seconds at
# most, by default E2E_WAIT).
wait_for_output()
{
	wait_until "the line '$1'" "${2:-$E2E_WAIT}" grep -qxF -- "$1" "$GAME_LOG"
}

# Waits until a line of the game's output matches the extended regex $1.
wait_for_match()
{
	wait_until "a line matching '$1'" "${2:-$E2E_WAIT}" grep -qE -- "$1" "$GAME_LOG"
}

# Waits until the game's output holds more than $2 lines equal to $1.
wait_for_more_lines()
{
	wait_until "line $(($2 + 1)) '$1'" "${3:-$E2E_WAIT}" more_lines_than "$1" "$2"
}
more_lines_than()
{
	[ "$(grep -cxF -- "$1" "$GAME_LOG")" -gt "$2" ]
}

# Fails unless the game's output holds a line equal to $1.
expect_output()
{
	grep -qxF -- "$1" "$GAME_LOG" || fail "expected the line '$1'"
}

expect_no_output()
{
	if grep -qxF -- "$1" "$GAME_LOG"; then fail "did not expect the line '$1'"; fi
}

# Window size as "WIDTHxHEIGHT".
window_size()
{
	xwininfo -id "$GAME_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Saves a PNG of the game window to $1.
screenshot()
{
	import -window "$GAME_WINDOW" "$1" || fail "screenshot failed"
}

# Takes screenshots into $1 until the command $3... succeeds on it or $2
# seconds pass; returns the command's last status.
screenshot_until()
{
	local shot="$1" limit="$2" start=$SECONDS
	shift 2
	while true; do
		screenshot "$shot"
		"$@" && return 0
		[ $((SECONDS - start)) -lt "$limit" ] || return 1
		sleep 0.2
	done
}

# Takes screenshots into $1 until the command $3... succeeds on it; fails
# after E2E_WAIT seconds, naming the step $2 that it was waiting for.
wait_for_screen()
{
	local shot="$1" what="$2"
	shift 2
	screenshot_until "$shot" "$E2E_WAIT" "$@" || fail "timed out after $E2E_WAIT s waiting for $what"
}

# Waits until two screenshots in a row agree inside the box $2 (ImageMagick
# geometry): what shows there has stopped moving, as a page that has slid
# in has. The page manager drops clicks while a page slides, so a test
# waits for this before clicking on a page that has just come up. The last
# screenshot is left in $1.
wait_still()
{
	local shot="$1" box="$2" start=$SECONDS
	screenshot "$shot"
	while true; do
		sleep 0.5
		cp "$shot" "$WORK_DIR/still-before.png"
		screenshot "$shot"
		crops_differ "$WORK_DIR/still-before.png" "$box" "$shot" 30 || return 0
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for $box of the screen to stop moving"
	done
}

# Waits until the command $4... finds a page in screenshot $1 (naming the
# step $2), then until the page has settled in the box $3 (see wait_still).
wait_for_page()
{
	local shot="$1" what="$2" box="$3"
	shift 3
	wait_for_screen "$shot" "$what" "$@"
	wait_still "$shot" "$box"
}

# Clicks window pixel ($1, $2) and waits until the box $4 of screenshot $3
# differs from what it showed before the click (a row picked, a line added).
click_to_change()
{
	screenshot "$WORK_DIR/change-before.png"
	click_window "$1" "$2"
	wait_for_screen "$3" "a change in $4 after the click at $1,$2" crops_differ "$WORK_DIR/change-before.png" "$4" "$3"
}

# Clicks window pixel ($1, $2), which changes the page, and waits until the
# new page is up and settled: the box $4 (by default the screen below the
# station's header, whose clock runs) first differs widely from what it
# showed before the click, then stops moving. The new page is left in $3.
click_to_page()
{
	local x="$1" y="$2" shot="$3" box="${4:-1280x680+0+40}"
	screenshot "$WORK_DIR/page-before.png"
	click_window "$x" "$y"
	wait_for_screen "$shot" "a new page after the click at $x,$y" crops_differ "$WORK_DIR/page-before.png" "$box" "$shot" 1000
	wait_still "$shot" "$box"
}

# Clicks window pixel ($1, $2) on the page that the check $5 finds until
# the page that the check $6 finds is up; each check is called with the
# screenshot $3. Fails naming the step $4. The page manager drops a click
# that lands while a page still slides; the click is repeated only while the
# old page stands as it was, so a click that took effect is not repeated
# (one that is queued behind it lands during the slide and is dropped).
click_for_page()
{
	local x="$1" y="$2" shot="$3" what="$4" old="$5" new="$6" start=$SECONDS
	while true; do
		click_window "$x" "$y"
		screenshot_until "$shot" 5 "$new" "$shot" && return 0
		"$old" "$shot" || break
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for $what"
	done
	wait_for_screen "$shot" "$what" "$new" "$shot"
}

# Whether the same crop ($2, ImageMagick geometry) of screenshots $1 and $3
# differs in more than $4 pixels (default 10).
crops_differ()
{
	convert "$1" -crop "$2" +repage "$WORK_DIR/crop-a.png"
	convert "$3" -crop "$2" +repage "$WORK_DIR/crop-b.png"
	local n
	n=$(compare -metric AE -fuzz 20% "$WORK_DIR/crop-a.png" "$WORK_DIR/crop-b.png" null: 2>&1)
	[ "${n%%.*}" -gt "${4:-10}" ] 2>/dev/null
}

# Pixels of a box ($2) of screenshot $1 brighter than 80 %: drawn text.
bright_pixels()
{
	convert "$1" -crop "$2" +repage -colorspace Gray -threshold 80% -format '%[fx:int(w*h*mean)]' info:
}
has_text()
{
	[ "$(bright_pixels "$1" "$2")" -gt 20 ]
}

# The colour of one pixel of a screenshot as "r,g,b" (0-255).
pixel_at()
{
	convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Asks the window to close, as a window manager's close button does.
close_window()
{
	"$BUILD_DIR/vantrel_xclose" "$GAME_WINDOW"
}

# Waits for the game to end; fails unless it ends with status $1 (default 0).
expect_exit()
{
	local want="${1:-0}" status
	wait_until "the game to exit" "$E2E_WAIT" game_ended
	wait "$GAME_PID"
	status=$?
	GAME_PID=""
	[ "$status" -eq "$want" ] || fail "the game exited with $status, expected $want"
}
game_ended()
{
	! kill -0 "$GAME_PID" 2>/dev/null
}

# ---- Shared play-through steps -------------------------------------------
# Other tests build on these; keep their names and behaviour stable.
#   main_menu        from the title of a started game to "Main"
#   new_game         starts the game and plays from the title into flight
#   dock_at_station  flies the new game's ship into Osiwa's docking range and
#                    docks through the ship menu; returns on the station hub
#   plot_course_to_neighbour
#                    from flight: the star map through the ship menu, zoomed
#                    in; a click on the nearest neighbour plots a course and
#                    the map stays open

# Whether the pixel at ($2, $3) of screenshot $1 is a light, even grey (a
# menu button, the station's header bar).
is_light_grey()
{
	local r g b
	IFS=, read -r r g b <<<"$(pixel_at "$1" "$2" "$3")"
	[ "$r" -gt 60 ] && [ "$((r - g))" -le 12 ] && [ "$((g - r))" -le 12 ] &&
		[ "$((r - b))" -le 12 ] && [ "$((b - r))" -le 12 ]
}

# Whether the pixel at ($2, $3) of screenshot $1 is clearly yellow.
is_yellow()
{
	local r g b
	IFS=, read -r r g b <<<"$(pixel_at "$1" "$2" "$3")"
	[ "$r" -gt 140 ] && [ "$g" -gt 140 ] && [ "$b" -lt $((r - 60)) ]
}

# Clicks window pixel ($1, $2), y counted from the top.
click_window()
{
	xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click 1
}

# Whether screenshot $1 shows the station's header bar across the top: a
# light grey at its top edge, darker towards its foot.
is_station_header()
{
	local top foot
	is_light_grey "$1" 400 1 && is_light_grey "$1" 900 1 && is_light_grey "$1" 900 15 || return 1
	top=$(pixel_at "$1" 900 1)
	foot=$(pixel_at "$1" 900 15)
	[ "${top%%,*}" -gt $((${foot%%,*} + 20)) ]
}

# Mean brightness (0-1000) of a box ($2, ImageMagick geometry) of screenshot $1.
box_mean()
{
	convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:int(1000*mean)]' info:
}
# The brightest pixel (0-1000) of a box ($2) of screenshot $1.
box_max()
{
	convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:int(1000*maxima)]' info:
}

# Whether screenshot $1 shows the title: "Click to Continue" at the top
# (which goes as soon as the title leaves) over the wordmark at the bottom.
is_title()
{
	[ "$(box_mean "$1" 120x20+580+14)" -gt 60 ] && [ "$(box_mean "$1" 600x140+340+520)" -gt 150 ]
}

# Whether screenshot $1 shows "Main": its three buttons.
is_main_menu()
{
	is_light_grey "$1" 30 180 && is_light_grey "$1" 30 360 && is_light_grey "$1" 30 540
}

# From the title of a started game to "Main" and its buttons ("New Game"
# 640,180; "Resume Game" 640,360; "Options" 640,540), settled.
main_menu()
{
	local shot="$WORK_DIR/main-menu.png"
	wait_for_screen "$shot" "the title" is_title "$shot"
	click_for_page 640 360 "$shot" "Main after a click on the title" is_title is_main_menu
	wait_still "$shot" 60x50+20+155
}

# Starts the game and plays a new game from the title into flight: a click
# on the title, "New Game" on "Main", then waits until the HUD's hull ring
# shows beside the radar. Screenshots go to $WORK_DIR.
new_game()
{
	local shot="$WORK_DIR/new-game.png"
	start_game
	wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
	main_menu
	click_window 640 180
	wait_for_screen "$shot" "flight after New Game (the hull ring)" is_yellow "$shot" 223 128
}

# The ship menu's ring round the ship: whether it is open in screenshot $1
# (its top option lit), and whether its dock option (below right) is lit,
# which it is only within a station's docking range.
ship_ring_open()
{
	[ "$(box_max "$1" 40x40+620+350)" -gt 850 ]
}
ship_ring_closed()
{
	! ship_ring_open "$1"
}
dock_option_lit()
{
	[ "$(box_max "$1" 40x40+676+487)" -gt 800 ]
}

# From the start of a new game: turns the ship round to Osiwa's station
# (it stands behind the ship, about 240 units away; docking needs 212),
# thrusts towards it and stops; then opens the ship menu and, once its dock
# option is lit, chooses it and waits for the station hub. While out of
# range it closes the menu and thrusts a little closer.
dock_at_station()
{
	local shot="$WORK_DIR/docking.png" try
	# Turn left for 1.4 s: with the turn running on after the key is let go,
	# about half a circle (docking allows some 45 degrees either way).
	xdotool keydown --window "$GAME_WINDOW" a
	sleep 1.4
	xdotool keyup --window "$GAME_WINDOW" a
	sleep 2
	xdotool keydown --window "$GAME_WINDOW" w
	sleep 2.5
	xdotool keyup --window "$GAME_WINDOW" w
	xdotool key --window "$GAME_WINDOW" s
	for try in 1 2 3 4 5 6; do
		sleep 1
		click_window 640 451
		wait_for_screen "$shot" "the ship menu round the ship" ship_ring_open "$shot"
		# The options light up as the ring finishes opening.
		if screenshot_until "$shot" 3 dock_option_lit "$shot"; then
			click_window 696 507
			wait_for_screen "$shot" "the station hub after docking" is_station_header "$shot"
			echo "docked at the station (try $try)"
			return 0
		fi
		# Out of range: close the menu and come closer.
		click_window 640 451
		wait_for_screen "$shot" "the ship menu to close" ship_ring_closed "$shot"
		xdotool keydown --window "$GAME_WINDOW" w
		sleep 1
		xdotool keyup --window "$GAME_WINDOW" w
		xdotool key --window "$GAME_WINDOW" s
	done
	fail "could not dock at the station: still out of range after $try tries"
}

# From flight: the ship menu's galaxy option opens the star map, the wheel
# zooms in on the current star in the middle, and a click on the nearest
# neighbour's marker (a ring of clear green) plots a course to it. The map
# stays open; the screenshot with the course is $WORK_DIR/course.png.
plot_course_to_neighbour()
{
	local shot="$WORK_DIR/star-map.png" neighbour before i
	click_window 640 451
	sleep 1
	click_window 719 451
	sleep 2
	xdotool mousemove --window "$GAME_WINDOW" 640 360
	for i in $(seq 1 50); do xdotool click 4; done
	sleep 3
	screenshot "$shot"
	neighbour=$(convert "$shot" -crop 1080x600+100+60 +repage -sample 50% txt:- |
		awk -F'[ ,:()]+' 'NR > 1 {
			x = 2 * $1 + 100; y = 2 * $2 + 60; r = $3; g = $4; b = $5
			d = (x - 640) ^ 2 + (y - 360) ^ 2
			if (g > 50 && g > r + 30 && g > b + 30 && d > 50 ^ 2 && (best == "" || d < bd)) { best = x " " y; bd = d }
		} END { print best }')
	[ -n "$neighbour" ] || fail "no neighbouring star on the star map"
	before=$(grep -c "^Distance = " "$GAME_LOG")
	click_window ${neighbour% *} ${neighbour#* }
	for i in $(seq 1 50); do
		[ "$(grep -c "^Distance = " "$GAME_LOG")" -gt "$before" ] && break
		sleep 0.1
	done
	[ "$(grep -c "^Distance = " "$GAME_LOG")" -gt "$before" ] || fail "the click at $neighbour picked no star"
	sleep 1
	screenshot "$WORK_DIR/course.png"
}
