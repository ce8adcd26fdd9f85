# lib.sh: shared steps of the end-to-end tests, sourced by every test_*.sh.
# Each test runs the real game under its own Xvfb server with a fresh user
# folder, drives it with xdotool and checks what it prints, writes and shows.
#
#   source "$(dirname "$0")/lib.sh"; e2e_init "$@"
#   start_game; wait_for_output "Scale = 1"; ...; close_game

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

fail()
{
	echo "FAIL: $*"
	echo "---- game output ----"
	cat "$GAME_LOG" 2>/dev/null
	exit 1
}

# Starts the game in the background; its output goes to $GAME_LOG.
start_game()
{
	: >"$GAME_LOG"
	"$BUILD_DIR/vantrel" >>"$GAME_LOG" 2>&1 &
	GAME_PID=$!
	GAME_WINDOW=""
	local i
	for i in $(seq 1 600); do
		GAME_WINDOW=$(xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null | head -n 1)
		[ -n "$GAME_WINDOW" ] && return 0
		kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before its window opened"
		sleep 0.1
	done
	fail "no window titled Vantrel appeared"
}

# Waits until the game's output holds a line equal to $1 (default 60 s).
wait_for_output()
{
	local line="$1" timeout="${2:-60}" i
	for i in $(seq 1 $((timeout * 10))); do
		grep -qxF -- "$line" "$GAME_LOG" && return 0
		sleep 0.1
	done
	fail "the game never printed '$line'"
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
# seconds pass; returns the command's last status. A loaded machine may take a
# while to draw the first frames, so tests wait for what they look for.
screenshot_until()
{
	local shot="$1" timeout="$2" i
	shift 2
	for i in $(seq 1 $((timeout * 4))); do
		screenshot "$shot"
		"$@" && return 0
		sleep 0.25
	done
	"$@"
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
	local want="${1:-0}" i status
	for i in $(seq 1 200); do
		if ! kill -0 "$GAME_PID" 2>/dev/null; then
			wait "$GAME_PID"
			status=$?
			GAME_PID=""
			[ "$status" -eq "$want" ] || fail "the game exited with $status, expected $want"
			return 0
		fi
		sleep 0.1
	done
	fail "the game did not exit"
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

# Whether the same crop ($2, ImageMagick geometry) of screenshots $1 and $3
# differs in more than a few pixels.
crops_differ()
{
	convert "$1" -crop "$2" +repage "$WORK_DIR/crop-a.png"
	convert "$3" -crop "$2" +repage "$WORK_DIR/crop-b.png"
	local n
	n=$(compare -metric AE -fuzz 20% "$WORK_DIR/crop-a.png" "$WORK_DIR/crop-b.png" null: 2>&1)
	[ "${n%%.*}" -gt 10 ] 2>/dev/null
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

# From the title of a started game: clicks it until "Main" shows its
# buttons ("New Game" 640,180; "Resume Game" 640,360; "Options" 640,540).
main_menu()
{
	local shot="$WORK_DIR/main-menu.png" i
	# The title takes clicks once it is drawn; click until "Main" is up.
	for i in $(seq 1 20); do
		click_window 640 360
		screenshot_until "$shot" 3 is_light_grey "$shot" 30 180 && return 0
	done
	fail "no main menu after clicking the title"
}

# Starts the game and plays a new game from the title into flight: a click
# on the title, "New Game" on "Main", then waits until the HUD's hull ring
# shows beside the radar. Screenshots go to $WORK_DIR.
new_game()
{
	start_game
	wait_for_output "Max Shields = 100" 120
	local shot="$WORK_DIR/new-game.png" i
	main_menu
	# A click that lands while the page is still settling can be lost: click
	# "New Game" again for as long as "Main" stays up.
	for i in 1 2 3; do
		click_window 640 180
		screenshot_until "$shot" 30 is_yellow "$shot" 223 128 && return 0
		is_light_grey "$shot" 30 180 || break
	done
	fail "no flight after New Game"
}

# From the start of a new game: turns the ship round to Osiwa's station
# (it stands behind the ship, about 240 units away; docking needs 212),
# thrusts towards it, stops, and chooses the ship menu's dock option until
# the station hub shows. Each try thrusts a little closer.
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
	for try in 1 2 3 4 5; do
		sleep 1
		# The ship menu round the ship, then its dock option (below right).
		click_window 640 451
		sleep 0.8
		click_window 696 507
		if screenshot_until "$shot" 4 is_station_header "$shot"; then
			echo "docked at the station (try $try)"
			return 0
		fi
		# Out of range: the ring stays open; close it and come closer.
		click_window 640 451
		sleep 0.5
		xdotool keydown --window "$GAME_WINDOW" w
		sleep 1
		xdotool keyup --window "$GAME_WINDOW" w
		xdotool key --window "$GAME_WINDOW" s
	done
	fail "could not dock at the station"
}

# From flight: the ship menu's galaxy option opens the star map, the wheel
# zooms in on the current star in the middle, and a click on the nearest
# neighbour's marker (a ring of clear green) plots a course to it. With a
# distance in light years given ($1, e.g. "354."), the markers nearest the
# current star are picked in turn until the printed distance begins with it
# (the map centres on a picked star; its recentre button brings the current
# star back first). The map stays open; the screenshot with the course is
# $WORK_DIR/course.png.
plot_course_to_neighbour()
{
	local shot="$WORK_DIR/star-map.png" want="${1:-}" markers xy before i
	click_window 640 451
	sleep 1
	click_window 719 451
	sleep 2
	xdotool mousemove --window "$GAME_WINDOW" 640 360
	for i in $(seq 1 50); do xdotool click 4; done
	sleep 3
	screenshot "$shot"
	# One point of each marker, nearest the middle first.
	markers=$(convert "$shot" -crop 1080x600+100+60 +repage -sample 50% txt:- |
		awk -F'[ ,:()]+' 'NR > 1 {
			x = 2 * $1 + 100; y = 2 * $2 + 60; r = $3; g = $4; b = $5
			d = (x - 640) ^ 2 + (y - 360) ^ 2
			if (g > 50 && g > r + 30 && g > b + 30 && d > 50 ^ 2) print d, x, y
		}' | sort -n | awk '{
			for (i = 0; i < n; i++) if (($2 - kx[i]) ^ 2 + ($3 - ky[i]) ^ 2 < 400) next
			kx[n] = $2; ky[n] = $3; n++
			print $2 "," $3
		}' | head -n 6)
	[ -n "$markers" ] || fail "no neighbouring star on the star map"
	for xy in $markers; do
		if [ -n "$want" ]; then
			click_window 29 82
			sleep 1.5
		fi
		before=$(grep -c "^Distance = " "$GAME_LOG")
		click_window ${xy%,*} ${xy#*,}
		for i in $(seq 1 50); do
			[ "$(grep -c "^Distance = " "$GAME_LOG")" -gt "$before" ] && break
			sleep 0.1
		done
		[ "$(grep -c "^Distance = " "$GAME_LOG")" -gt "$before" ] || fail "the click at $xy picked no star"
		[ -z "$want" ] && break
		grep "^Distance = " "$GAME_LOG" | tail -n 1 | grep -qF "Distance = $want" && break
		xy=""
	done
	[ -n "$xy" ] || fail "no star $want ly away among the markers next to the current star"
	sleep 1
	screenshot "$WORK_DIR/course.png"
}
