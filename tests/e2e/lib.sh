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
	WORK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e-XXXXXX")
	export XDG_CONFIG_HOME="$WORK_DIR/config"
	mkdir -p "$XDG_CONFIG_HOME"
	SAVES="$XDG_CONFIG_HOME/Vantrel/Save"
	GAME_LOG="$WORK_DIR/game.log"
	GAME_PID=""
	FRAMES_LOG="$WORK_DIR/frames.log"
	FRAMES_PID=""
	trap e2e_cleanup EXIT
}

# A failed test keeps its folder (screenshots, saves, the game's output)
# for a look at what the game was doing.
e2e_cleanup()
{
	local status=$?
	if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
		kill -9 "$GAME_PID" 2>/dev/null
	fi
	stop_frame_counter
	if [ -n "${KEEP_E2E_DIR:-}" ] || [ "$status" -ne 0 ]; then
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
	start_frame_counter
}
game_window_open()
{
	GAME_WINDOW=$(xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null | head -n 1)
	[ -n "$GAME_WINDOW" ] && return 0
	kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before its window opened"
	return 1
}

# ---- Waiting --------------------------------------------------------------
# Limits in seconds, the only ones the steps use. Generous, since a step
# that succeeds ends at once:
#  - E2E_WAIT: a step on the screen (a page, a line of output);
#  - E2E_START_WAIT: the game's start, which may generate the galaxy, and
#    a new game;
#  - E2E_FLIGHT_WAIT: a step that waits for the world in flight to move on
#    (a turn, a leg, a jump, a fight). When the machine is so busy that
#    frames take over a second the game drops them and the world stands
#    still, so these get a long limit;
#  - E2E_VOYAGE_WAIT: a flight to a station and docking there, several
#    steps of flight with a save before each.
E2E_WAIT=${E2E_WAIT:-60}
E2E_START_WAIT=${E2E_START_WAIT:-240}
E2E_FLIGHT_WAIT=${E2E_FLIGHT_WAIT:-400}
E2E_VOYAGE_WAIT=${E2E_VOYAGE_WAIT:-900}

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
	step_done "$what" "$start"
}

# Prints a line for a step that has ended: the test's time, the step's
# time and what the step waited for.
step_done()
{
	echo "[${SECONDS} s, $((SECONDS - $2)) s] $1"
}

# ---- Frames ---------------------------------------------------------------
# vantrel_xframes prints a line each time the game's window is drawn anew
# (each buffer swap). On a busy machine seconds may pass between two frames:
# two equal screenshots then tell nothing of whether the view moves, and a
# click may still wait in the game's queue. Steps that need to know count
# the frames drawn since a moment instead.
start_frame_counter()
{
	stop_frame_counter
	: >"$FRAMES_LOG"
	"$BUILD_DIR/vantrel_xframes" "$GAME_WINDOW" >>"$FRAMES_LOG" &
	FRAMES_PID=$!
}
stop_frame_counter()
{
	if [ -n "${FRAMES_PID:-}" ]; then
		kill "$FRAMES_PID" 2>/dev/null
		wait "$FRAMES_PID" 2>/dev/null
		FRAMES_PID=""
	fi
}
# The frames drawn since the game's window opened.
frames_drawn()
{
	wc -l <"$FRAMES_LOG"
}
# Whether the game has drawn $2 frames since the count $1 (of frames_drawn).
frames_since()
{
	[ "$(frames_drawn)" -ge $(($1 + $2)) ]
}
# The milliseconds of the game's time since the count $1 of frames_drawn:
# the times between the frames drawn since, but for those of over a second,
# which the game drops (a busy machine runs the game slower than the wall
# clock), and but for the first, which began before. Frames so close that
# they reached the counter as one make the sum low, never high.
game_ms_since()
{
	awk -v from="$1" 'NR > from + 1 { d = $1 - last; if (d <= 1000) t += d } { last = $1 } END { printf "%d", t }' "$FRAMES_LOG"
}
# Waits, printing nothing, until $2 milliseconds of the game's time have
# passed since the count $1 of frames_drawn; a failure names the step $3.
await_game_ms()
{
	local start=$SECONDS
	until [ "$(game_ms_since "$1")" -ge "$2" ]; do
		kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $3"
		[ $((SECONDS - start)) -lt "$E2E_FLIGHT_WAIT" ] ||
			fail "timed out after $E2E_FLIGHT_WAIT s waiting for $3 ($(game_ms_since "$1") ms of the game's time of $2)"
		sleep 0.05
	done
}
# In flight: waits until $1 seconds of the game's time have passed.
wait_game_seconds()
{
	local since start=$SECONDS
	since=$(frames_drawn)
	await_game_ms "$since" $(($1 * 1000)) "$1 s of the game's time"
	step_done "$1 s of the game's time" "$start"
}
# Waits until the game has drawn $2 frames since the count $1, naming the
# step $3 in a failure; prints nothing on success.
await_frames()
{
	local start=$SECONDS
	until frames_since "$1" "$2"; do
		kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $3"
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for frames drawn for $3"
		sleep 0.1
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
	local shot="$1" what="$2" start=$SECONDS
	shift 2
	screenshot_until "$shot" "$E2E_WAIT" "$@" || fail "timed out after $E2E_WAIT s waiting for $what"
	step_done "$what" "$start"
}

# Waits until two screenshots agree inside the box $2 (ImageMagick
# geometry) with half a second and two frames drawn between them: what shows
# there has stopped moving, as a page that has slid in has. The page
# manager drops clicks while a page slides, so a test waits for this before
# clicking on a page that has just come up. The last screenshot is left in
# $1.
wait_still()
{
	local shot="$1" box="$2" start=$SECONDS since
	screenshot "$shot"
	while true; do
		since=$(frames_drawn)
		cp "$shot" "$WORK_DIR/still-before.png"
		sleep 0.5
		await_frames "$since" 2 "$box to stand still"
		screenshot "$shot"
		if ! crops_differ "$WORK_DIR/still-before.png" "$box" "$shot" 30; then
			step_done "$box to stand still" "$start"
			return 0
		fi
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for $box of the screen to stop moving"
	done
}

# Waits until the command $4... finds a page in screenshot $1 (naming the
# step $2), then until the page has settled in the box $3 (see wait_still).
wait_for_page()
{
	local shot="$1" what="$2" box="$3" start=$SECONDS
	shift 3
	while true; do
		wait_for_screen "$shot" "$what" "$@"
		wait_still "$shot" "$box"
		# The page that stands still is the one waited for, not one that
		# passed the check on its way out.
		"$@" && return 0
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for $what to stand still"
	done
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
# that lands while a page still slides, so the click is repeated, but only
# once the old page still stands after the game has drawn frames since the
# click: then the game took the click from its queue and dropped it. While
# the game draws no frame (a busy machine) the click may still be queued,
# and a second click would land on the new page.
click_for_page()
{
	local x="$1" y="$2" shot="$3" what="$4" old="$5" new="$6" start=$SECONDS clicked
	clicked=$(frames_drawn)
	click_window "$x" "$y"
	while true; do
		screenshot_until "$shot" 5 "$new" "$shot" && break
		"$old" "$shot" || {
			wait_for_screen "$shot" "$what" "$new" "$shot"
			return 0
		}
		if frames_since "$clicked" 3; then
			screenshot "$shot"
			"$new" "$shot" && break
			if "$old" "$shot"; then
				clicked=$(frames_drawn)
				click_window "$x" "$y"
			fi
		fi
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for $what"
	done
	step_done "$what" "$start"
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

# The pixels of a box ($2, ImageMagick geometry) of screenshot $1, one
# "x y r g b" line each (window pixels, 0-255).
box_pixels()
{
	local at="${2#*+}"
	convert "$1" -crop "$2" +repage -depth 8 txt:- |
		awk -v x0="${at%%+*}" -v y0="${at#*+}" 'NR > 1 {
			split($1, xy, "[,:]"); c = $2; gsub(/[()]/, "", c); split(c, v, ",")
			print x0 + xy[1], y0 + xy[2], v[1], v[2], v[3] }'
}

# The game draws its texts white with a black copy one pixel below (the
# HUD's lines, the console, every caption and label). Where a stroke ends at
# its foot, a white pixel stands over a black one whatever lies behind the
# text, since the black copy hides it there. The sky, a nebula or the star's
# glare do not put pure white over near black (a star of the dark sky does,
# at a point, and a station's lit window); a half transparent panel does
# not either, as it greys what it covers. So the game's own text in a box
# ($2) of screenshot $1 is read as the mask of such white pixels, written
# to $3: white where one is. By default white is 90 % or more in every
# channel and black 16 % or less: the feet of the strokes only, which the
# view never gives. A line whose reading is compared ($4 and $5 given, in
# per cent) counts its glyphs' softer edges too, which read the same over
# any view where the strict feet come and go with it. A text whose black
# copy lies one pixel below and one to the right (the target panel's
# distance) gives $6 as 1.
text_mask()
{
	local w h x y rest dx="${6:-0}"
	w=${2%%x*}
	rest=${2#*x}
	h=${rest%%+*}
	rest=${rest#*+}
	x=${rest%%+*}
	y=${rest#*+}
	convert "$1" -crop "$((w + dx))x$((h + 1))+$x+$y" +repage \
		\( -clone 0 -separate -evaluate-sequence Min -threshold "${4:-90}%" \) \
		\( -clone 0 -separate -evaluate-sequence Max -threshold "${5:-16}%" -negate -roll "-$dx-1" \) \
		-delete 0 -compose Multiply -composite -crop "${w}x${h}+0+0" +repage "$3"
}
# How many pixels of the box $2 of screenshot $1 are the game's text (the
# words after them as text_mask's).
text_pixels()
{
	text_mask "$1" "$2" "$WORK_DIR/text-mask.png" "${3:-90}" "${4:-16}" "${5:-0}"
	convert "$WORK_DIR/text-mask.png" -format '%[fx:int(w*h*mean+0.5)]' info:
}
# Whether the box $2 of screenshot $1 holds some of the game's text (with
# its black copy one to the right too, given $3 as 1): the texts read have
# 12 such pixels or more (the ship menu's "Undefined") and no view looked at
# put more than 1 in a box where they are read. The names the HUD writes by
# the bodies, stations and ships in view are such text too, so a check
# reads a page by several of its texts, each where it belongs.
game_text()
{
	[ "$(text_pixels "$1" "$2" 90 16 "${3:-0}")" -ge 8 ]
}
# Whether the masks $1 and $2 (of text_mask, one size) differ in more than
# $3 pixels.
masks_differ()
{
	local n
	n=$(compare -metric AE "$1" "$2" null: 2>&1)
	[ "${n%%.*}" -gt "$3" ] 2>/dev/null
}
# Whether a line of the game's text in the box $3 reads differently in
# screenshots $1 and $2: its text with the glyphs' soft edges (text_mask,
# white 63 %, black 24 %) differs in more than $4 pixels. The same line
# over any view reads alike.
texts_differ()
{
	text_mask "$1" "$3" "$WORK_DIR/text-a.png" 63 24
	text_mask "$2" "$3" "$WORK_DIR/text-b.png" 63 24
	masks_differ "$WORK_DIR/text-a.png" "$WORK_DIR/text-b.png" "$4"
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
#   pause_game       Escape, in flight or docked: the pause page, settled
#   save_new_slot    from the game (or, given "paused", from the pause
#                    page): a save into a new slot, back on the pause page
#   resume_game      from the pause page back to the game
#   open_ship_menu_cell, close_ship_menu
#                    from flight to a page of the ship menu, and back
#   console_command  from flight: a line run in the developer console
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

# Holds the key $1 down for $2 seconds of the game's time (the ship turns
# and flies by the time a key is down, and a busy machine runs the game
# slower than the wall clock).
hold_key()
{
	local since
	xdotool keydown --window "$GAME_WINDOW" "$1"
	since=$(frames_drawn)
	await_game_ms "$since" "$(awk -v s="$2" 'BEGIN { printf "%d", 1000 * s }')" "the key $1 held for $2 s"
	xdotool keyup --window "$GAME_WINDOW" "$1"
}

# Turns the ship by the degrees given (positive: left) by mouse steering,
# which turns it at a rate, by the game's time, and stops when the pointer
# is back in the middle: 32 pixels off the middle turn it 4.8 degrees a
# second, 96 pixels 43 (and some 5 more as the turn comes and goes). The
# second press of the steering key goes only after the game has drawn
# frames since the first: two presses that reach it at once read as one
# held key.
turn_by()
{
	local deg=$1 dir=-1 off=32 rate=4.8 ms since
	if [ "${deg:0:1}" = "-" ]; then
		dir=1
		deg=${deg#-}
	fi
	if awk -v d="$deg" 'BEGIN { exit !(d > 15) }'; then
		off=96
		rate=43.2
		deg=$(awk -v d="$deg" 'BEGIN { print d - 5 }')
	fi
	ms=$(awk -v d="$deg" -v r=$rate 'BEGIN { printf "%d", 1000 * d / r }')
	xdotool mousemove --window "$GAME_WINDOW" 640 360
	xdotool key --window "$GAME_WINDOW" m
	since=$(frames_drawn)
	xdotool mousemove --window "$GAME_WINDOW" $((640 + dir * off)) 360
	await_game_ms "$since" "$ms" "a turn of $1 degrees"
	xdotool mousemove --window "$GAME_WINDOW" 640 360
	xdotool key --window "$GAME_WINDOW" m
	# The turn comes to rest.
	since=$(frames_drawn)
	await_game_ms "$since" 1000 "the turn to come to rest"
}

# Whether screenshot $1 shows a ring of the HUD in the colour $2 ("r g b")
# at ($3, y) for two of the rows y of $4. The HUD's rings are drawn at half
# alpha over what lies behind them, so the view shows through and the ring
# is read by how its pixel relates to one beside it that shows only what is
# behind (one of the columns $5, where the ring's edge falls, a pixel or two
# off): the ring's pixel is, channel by channel, half the ring's colour plus
# half the pixel beside it. A view without the ring gives that only where it
# is that very colour, and then the two pixels are alike, which does not
# count.
hud_ring_at()
{
	local box
	box=$(awk -v xs="$3 $5" -v ys="$4" 'BEGIN {
		n = split(xs, x, " "); lx = hx = x[1]; for (i = 2; i <= n; i++) { if (x[i] < lx) lx = x[i]; if (x[i] > hx) hx = x[i] }
		n = split(ys, y, " "); ly = hy = y[1]; for (i = 2; i <= n; i++) { if (y[i] < ly) ly = y[i]; if (y[i] > hy) hy = y[i] }
		printf "%dx%d+%d+%d", hx - lx + 1, hy - ly + 1, lx, ly }')
	box_pixels "$1" "$box" |
		awk -v colour="$2" -v x="$3" -v rows="$4" -v cols="$5" '
			function near(a, b) { return a - b <= 8 && b - a <= 8 }
			function apart(a, b) { return a > b ? a - b : b - a }
			{ r[$1, $2] = $3; g[$1, $2] = $4; b[$1, $2] = $5 }
			END {
				split(colour, c, " ")
				nr = split(rows, ry, " "); nc = split(cols, cx, " ")
				for (i = 1; i <= nr; i++) {
					y = ry[i]
					for (j = 1; j <= nc; j++) {
						e = cx[j]
						if (near(r[x, y], (c[1] + r[e, y]) / 2) && near(g[x, y], (c[2] + g[e, y]) / 2) &&
							near(b[x, y], (c[3] + b[e, y]) / 2) &&
							apart(r[x, y], r[e, y]) + apart(g[x, y], g[e, y]) + apart(b[x, y], b[e, y]) >= 24) {
							found++
							break
						}
					}
				}
				exit found < 2
			}'
}
# Whether the first weapon slot's readiness ring beside the radar is full
# and green in screenshot $1 (its left side at x 283-284 about y 30, the
# view beside it at x 282 and 285): the gun can fire.
weapon_slot_ready()
{
	hud_ring_at "$1" "0 250 106" 284 "28 30 32" "282 285"
}
# Whether screenshot $1 shows the flight HUD: the radar's hull ring at three
# o'clock, yellow over its back ring (its value covers x 221-226 there
# while the hull is at least half full; the back ring alone shows at x 219
# or 220 and 226 or 227).
hud_shown()
{
	hud_ring_at "$1" "255 255 0" 223 "124 128 132" "219 220 226 227"
}

# Clicks window pixel ($1, $2), y counted from the top.
click_window()
{
	xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click 1
}

# Whether screenshot $1 shows the station's header bar across the top: a
# light grey at its top edge, darker towards its foot, the same at four
# points across its width (clear of its texts). Near a station its lit hull
# may fill the top of the view in flight, but not evenly from side to side.
is_station_header()
{
	local x top foot top0="" foot0=""
	for x in 200 400 900 1100; do
		is_light_grey "$1" "$x" 1 && is_light_grey "$1" "$x" 15 || return 1
		top=$(pixel_at "$1" "$x" 1) foot=$(pixel_at "$1" "$x" 15)
		top=${top%%,*} foot=${foot%%,*}
		top0=${top0:-$top} foot0=${foot0:-$foot}
		[ "$top" -gt $((foot + 20)) ] && [ $((top - top0)) -le 4 ] && [ $((top0 - top)) -le 4 ] &&
			[ $((foot - foot0)) -le 4 ] && [ $((foot0 - foot)) -le 4 ] || return 1
	done
}

# Mean brightness (0-1000) of a box ($2, ImageMagick geometry) of screenshot $1.
box_mean()
{
	convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:int(1000*mean)]' info:
}

# Whether screenshot $1 shows the title: "Click to Continue" at the top
# (which goes as soon as the title leaves) over the wordmark at the bottom,
# on the dark sky (not the white notice drawn while the galaxy is made).
is_title()
{
	[ "$(box_mean "$1" 120x20+580+14)" -gt 60 ] && [ "$(box_mean "$1" 360x80+460+600)" -gt 150 ] &&
		[ "$(box_mean "$1" 200x300+20+100)" -lt 100 ]
}

# Whether screenshot $1 shows "Main": its three buttons (1240 by 32 about
# y 180, 360 and 540), each an even light grey band at its left end, over
# the title's dark sky, brighter than that sky just above and below it. A
# glare as bright and grey is as bright above and below.
is_main_menu()
{
	local y top mid foot
	for y in 180 360 540; do
		is_light_grey "$1" 30 "$y" || return 1
		top=$(pixel_at "$1" 30 $((y - 24))) mid=$(pixel_at "$1" 30 "$y") foot=$(pixel_at "$1" 30 $((y + 24)))
		[ "${mid%%,*}" -ge $((${top%%,*} + 20)) ] && [ "${mid%%,*}" -ge $((${foot%%,*} + 20)) ] || return 1
	done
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
	E2E_WAIT=$E2E_START_WAIT wait_for_screen "$shot" "flight after New Game (the hull ring)" hud_shown "$shot"
}

# The ship menu's ring of options round the ship. It follows the ship on
# the screen (which moves while the camera zooms after a change of speed),
# so the ring is found on each screenshot: find_ring sets RING_X and
# RING_Y to its centre, or empties them when no ring shows. Its options
# stand at these offsets from the centre; each is a white glyph when it can
# be chosen and a dim one when it cannot (dock out of range).
ring_offset()
{
	case "$1" in
	shipmenu) echo "0 -79" ;;
	system) echo "56 -56" ;;
	galaxy) echo "79 0" ;;
	dock) echo "56 56" ;;
	jump) echo "-57 56" ;;
	esac
}
# Bright patches larger than the stars in the box $2 of screenshot $1, one
# "x y width height" line (centre in window pixels, then size) each.
bright_patches()
{
	local at="${2#*+}" x y
	x=${at%%+*}
	y=${at#*+}
	convert "$1" -crop "$2" +repage -colorspace Gray -threshold 80% \
		-define connected-components:verbose=true -define connected-components:area-threshold=120 \
		-connected-components 8 null: |
		awk -v x="$x" -v y="$y" '$NF == "gray(255)" {
			split($3, c, ","); split($2, box, "[x+]")
			print int(x + c[1] + 0.5), int(y + c[2] + 0.5), box[1], box[2] }'
}
# The ring stands on the player's ship, and the camera keeps the ship in the
# middle column of the view (the zoom moves it only up and down), so the
# ring's centre is always at this x, give or take a few pixels.
RING_COLUMN=639
# The ring's centre: a glyph-sized bright patch in the ring's column that is
# its top option's glyph (20x28 pixels), with the glyphs of the star map and
# system map options where they belong beside it. Only that column is
# looked at: a large bright thing elsewhere (a nebula, a station's lit side)
# has bright pixels at all three places too, and was once taken for the ring.
find_ring()
{
	local tx ty tw th
	RING_X=""
	RING_Y=""
	while read -r tx ty tw th; do
		[ "$tx" -ge $((RING_COLUMN - 3)) ] && [ "$tx" -le $((RING_COLUMN + 3)) ] || continue
		[ "$tw" -le 40 ] && [ "$th" -le 40 ] || continue
		[ "$(bright_pixels "$1" 24x24+$((tx + 79 - 12))+$((ty + 79 - 12)))" -gt 60 ] || continue
		[ "$(bright_pixels "$1" 24x24+$((tx + 56 - 12))+$((ty + 23 - 12)))" -gt 40 ] || continue
		RING_X=$tx
		RING_Y=$((ty + 79))
		return 0
	done < <(bright_patches "$1" 600x460+340+150)
	return 1
}
ring_shown()
{
	find_ring "$1"
}
ring_gone()
{
	! find_ring "$1"
}
# Whether the ring's option $2 (a name of ring_offset) is lit in
# screenshot $1, the ring found there.
ring_option_lit()
{
	local dx dy
	find_ring "$1" || return 1
	read -r dx dy <<<"$(ring_offset "$2")"
	[ "$(bright_pixels "$1" 30x30+$((RING_X + dx - 15))+$((RING_Y + dy - 15)))" -gt 60 ]
}
# From flight: a click on the ship opens the ship menu's ring round it;
# waits until the ring stands still (ring_still). The ring is left in
# $WORK_DIR/ring.png and its centre in RING_X and RING_Y.
open_ship_ring()
{
	click_for_page 640 451 "$WORK_DIR/ring.png" "the ship menu round the ship" in_flight ring_shown
	ring_still
}
# Waits until the ship menu's ring stands still on the screen (it follows
# the ship, which moves while the camera zooms after a change of speed):
# found at the same place in two screenshots with frames drawn between.
ring_still()
{
	local shot="$WORK_DIR/ring.png" start=$SECONDS last="" since
	screenshot "$shot"
	since=$(frames_drawn)
	until find_ring "$shot" && [ "$RING_X $RING_Y" = "$last" ]; do
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for the ship menu to stand still"
		last="$RING_X $RING_Y"
		sleep 0.3
		await_frames "$since" 2 "the ship menu to stand still"
		screenshot "$shot"
		since=$(frames_drawn)
	done
	step_done "the ship menu standing at $RING_X,$RING_Y" "$start"
}
# Clicks the ring's option $1 (a name of ring_offset), the ring found by
# open_ship_ring.
ring_option_x()
{
	local dx dy
	read -r dx dy <<<"$(ring_offset "$1")"
	echo $((RING_X + dx))
}
ring_option_y()
{
	local dx dy
	read -r dx dy <<<"$(ring_offset "$1")"
	echo $((RING_Y + dy))
}

# The ship menu over flight: its page of labelled icons (the labels of four
# of them read), and the pages of those. In flight none of them is up.
# Their panels are half transparent over the view, so their texts are read
# (game_text), not their greys.
ship_menu_page()
{
	local box
	for box in 160x16+240+274 160x16+560+274 160x16+880+274 160x16+240+514; do
		game_text "$1" $box || return 1
	done
}
ship_menu_cell_page()
{
	cell_page_texts "$1" && ! ship_menu_page "$1"
}
# Whether screenshot $1 shows the texts of a page of the ship menu's cells:
# its title centred at the top ("Cargo Hold", "Active Missions") and the
# captions of its buttons across the foot: the hold's "Jettison" and "Exit"
# about x 325 and 955 (y 684), the missions' "Back" about 640 (y 699).
cell_page_texts()
{
	game_text "$1" 240x40+520+8 || return 1
	game_text "$1" 200x36+540+672 || { game_text "$1" 200x36+225+672 && game_text "$1" 200x36+855+672; }
}
in_flight()
{
	hud_shown "$1" && ! ring_shown "$1" && ! ship_menu_page "$1" && ! cell_page_texts "$1"
}
# From flight: the ship menu's ring round the ship, its option 0 straight
# above, then a cell of the menu page ($1: "Cargo Hold" 320 or "Active
# Missions" 640); the cell's page is left in $2.
open_ship_menu_cell()
{
	local shot="$WORK_DIR/ship-menu.png"
	open_ship_ring
	click_for_page "$(ring_option_x shipmenu)" "$(ring_option_y shipmenu)" "$shot" "the ship menu page" \
		ring_shown ship_menu_page
	click_for_page "$1" 240 "$2" "the ship menu's page at $1,240" ship_menu_page ship_menu_cell_page
}
# From a page of the ship menu: its button at ($1, 684) back to the menu
# page, and the menu's close button back to flight.
close_ship_menu()
{
	local shot="$WORK_DIR/ship-menu.png"
	click_for_page "$1" 684 "$shot" "the ship menu page" ship_menu_cell_page ship_menu_page
	click_for_page 1244 36 "$shot" "flight after closing the ship menu" ship_menu_page in_flight
}
# The developer console: a half transparent grey panel over the upper half
# of the view, its prompt line at the foot and its log above. The panel
# shows the view through it, so the console is read by what it draws on
# top: its prompt ">" at x 11-15, y 338-345, white with a black copy one
# pixel below, where it stands whatever the line holds. At these pixels of
# the ">" the glyph is white over any view and the pixel below it dark
# (from the game's own drawing over the brightest and darkest views: white
# 200 or more, dark 61 at most); under the panel the view itself keeps
# between 63 and 192, and without the panel no view puts that pattern
# there.
CONSOLE_PROMPT_WHITE="12,339 13,340 14,342 12,343 11,344"
console_open()
{
	box_pixels "$1" 6x8+10+339 | awk -v white="$CONSOLE_PROMPT_WHITE" '
		BEGIN {
			n = split(white, w, " ")
			for (i = 1; i <= n; i++) { split(w[i], p, ","); glyph[p[1], p[2]] = 1; below[p[1], p[2] + 1] = 1 }
		}
		{
			lo = $3; if ($4 < lo) lo = $4; if ($5 < lo) lo = $5
			hi = $3; if ($4 > hi) hi = $4; if ($5 > hi) hi = $5
			if (($1, $2) in glyph) { seen++; if (lo < 190) bad++ }
			if (($1, $2) in below) { seen++; if (hi > 90) bad++ }
		}
		END { exit seen != 2 * n || bad > 0 }'
}
console_closed()
{
	! console_open "$1"
}
# The console's log above the prompt line in screenshot $1, as a mask of
# its text into $2 (see text_mask): under the panel the view never reaches
# the white of the console's text, so only the log's own lines show.
CONSOLE_LOG=600x292+5+38
console_log()
{
	text_mask "$1" $CONSOLE_LOG "$2"
}
# Whether the console's log in screenshot $1 has changed from its mask $2
# (of console_log): a line run puts its lines at the log's foot and moves
# the older ones up.
console_log_changed()
{
	console_log "$1" "$WORK_DIR/console-log-now.png"
	masks_differ "$2" "$WORK_DIR/console-log-now.png" 20
}

# Sends keys to the game as a keyboard does: XTEST keys (xdotool without
# --window) go to the focused window. The arguments are an xdotool command
# ("key Escape", "type --delay 40 text"), run in the same xdotool call that
# focuses the game's window; the focus is checked to be there still once
# the keys have gone. Unfocused, XTEST keys go to the window under the
# pointer (the server starts with the focus following the pointer, which
# xdotool reports as "XGetInputFocus returned the focused window of 1", and
# a focused window that goes leaves the focus on the root), and nowhere
# with the pointer off the game's window: the screen is larger. Keys sent
# to the window itself ("key --window" while it lacks the focus, as
# XSendEvent) reach it anyway, but all carry the time 0, and SDL reads a
# release and a press of one key at one time as a key repeat and drops
# both: on a busy machine a typed "500" reaches the game as "50". XTEST
# keys carry the server's time.
game_keys()
{
	xdotool windowfocus --sync "$GAME_WINDOW" "$@" || fail "xdotool could not focus the game's window for: $*"
	[ "$(xdotool getwindowfocus 2>/dev/null)" = "$GAME_WINDOW" ] ||
		fail "the game's window lost the input focus while sending: $*"
}

# Sends the key $1 to the game (game_keys) until the check $4 holds for a
# screenshot $2 of the console; fails naming the step $3. The game takes
# the keys waiting for it before each frame it draws, so a key that has
# reached it shows within three frames: the key goes again, up to twice,
# only once the game has drawn those since it and the console still shows
# no effect. Sent again while the first still waited in the game's queue,
# or after a misread, a second '~' would be typed into the open console's
# line and a second Escape would pause the game.
console_key()
{
	local key="$1" shot="$2" what="$3" check="$4" start=$SECONDS sent sends=1 drawn
	sent=$(frames_drawn)
	game_keys key "$key"
	while true; do
		drawn=0
		frames_since "$sent" 3 && drawn=1
		screenshot "$shot"
		"$check" "$shot" && break
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] ||
			fail "timed out after $E2E_WAIT s waiting for $what (the key $key sent $sends times)"
		if [ "$drawn" = 1 ] && [ "$sends" -lt 3 ]; then
			echo "[${SECONDS} s] no effect three frames after the key $key: sent again"
			sent=$(frames_drawn)
			sends=$((sends + 1))
			game_keys key "$key"
		fi
		sleep 0.2
	done
	step_done "$what" "$start"
}

# From flight: '~' opens the console, the line $1 is typed and run with
# Return, and Escape closes the console again. The console with the line
# is left in $WORK_DIR/console.png. The keys go through the input focus
# (game_keys): keys sent to the window all carry the same time, so the
# second of two equal keys would read as a key repeat.
console_command()
{
	local shot="$WORK_DIR/console.png"
	console_key asciitilde "$shot" "the console" console_open
	cp "$shot" "$WORK_DIR/console-empty.png"
	console_log "$shot" "$WORK_DIR/console-log-before.png"
	game_keys type --delay 40 "$1"
	game_keys key Return
	wait_for_screen "$shot" "the console's lines" console_log_changed "$shot" "$WORK_DIR/console-log-before.png"
	console_key Escape "$WORK_DIR/console-closed.png" "the console to close" console_closed
}

# The options page over the paused view: the captions of its "Configure
# Keyboard" button (640, 240) and of "Save" and "Cancel" along the foot
# (340 and 940, 675).
is_options_page()
{
	game_text "$1" 200x16+540+232 && game_text "$1" 120x16+280+670 && game_text "$1" 120x16+880+670
}

# The pause page: the captions of its four buttons ("Resume Game" 640,144;
# "Save/Load Game" 288; "Options" 432; "Quit Game" 576). The save page: the
# saves' rows ("NEW SAVEGAME" first, 640,160) over its buttons ("Save"
# 160,684; "Cancel" 1120,684). Both lie over the paused view, which shows
# through their buttons, so their captions tell them apart.
is_pause_page()
{
	local y
	for y in 144 288 432 576; do
		game_text "$1" 120x16+580+$((y - 8)) || return 1
	done
}
is_not_pause_page()
{
	! is_pause_page "$1"
}
is_save_page()
{
	game_text "$1" 80x16+120+676 && game_text "$1" 80x16+1080+676 && ! is_pause_page "$1"
}
pause_game()
{
	local shot="$WORK_DIR/paused.png"
	xdotool key --window "$GAME_WINDOW" Escape
	wait_for_page "$shot" "the pause page" 60x50+20+128 is_pause_page "$shot"
}
save_new_slot()
{
	local shot="$WORK_DIR/save-page.png" before
	before=$(grep -cxF "Writing out 16 blobs." "$GAME_LOG")
	[ "${1:-}" = paused ] || pause_game
	click_window 640 288
	wait_for_page "$shot" "the save page" 1240x40+20+664 is_save_page "$shot"
	click_to_change 640 160 "$shot" 1240x100+20+110
	click_window 160 684
	wait_for_more_lines "Writing out 16 blobs." "$before"
	click_window 1120 684
	wait_for_page "$WORK_DIR/paused.png" "the pause page after saving" 60x50+20+128 is_pause_page "$WORK_DIR/paused.png"
}
resume_game()
{
	click_window 640 144
	wait_for_screen "$WORK_DIR/resumed.png" "the game after Resume Game" is_not_pause_page "$WORK_DIR/resumed.png"
}

# ---- Flying by the saves ----------------------------------------------
# The ship is flown as a pilot flies by the system map: a save made in
# flight tells where the ship is and where its nose points, and the saved
# system made again as loading makes it tells where the station stands and
# where it drifts to in a minute (vantrel_saveinfo). The game stands still
# while it saves, so a busy machine's slow steps cost none of its time.

# Sets NAV to "px=.. pz=.. yaw=.. sx=.. sz=.. lx=.. lz=.." from the save $1.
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
# be once the leg is flown, and the leg's length. A leg of more than 600
# units goes in the slipstream (about 120 units/s), a shorter one on the
# engine (38 units/s).
nav_plan()
{
	awk -v state="$NAV" 'BEGIN {
		n = split(state, kv, " ")
		for (i = 1; i <= n; i++) { split(kv[i], p, "="); v[p[1]] = p[2] }
		dx = v["sx"] - v["px"]; dz = v["sz"] - v["pz"]
		d = sqrt(dx * dx + dz * dz)
		if (d < 150) { print "dock"; exit }
		lead = (d > 600 ? d / 120 + 8 : d / 38 + 3) / 60
		dx += lead * (v["lx"] - v["sx"]); dz += lead * (v["lz"] - v["sz"])
		t = atan2(dx, dz) * 45 / atan2(1, 1) - v["yaw"]
		while (t > 180) t -= 360
		while (t <= -180) t += 360
		printf "%.3f %.0f\n", t, sqrt(dx * dx + dz * dz)
	}'
}
# A leg in the slipstream (16 units/s^2 up to 120 units/s) toward the
# station, which gives way by itself where the station's docking range
# begins: flown until the speed line no longer reads "Velocity:
# Slipstream" (true), or for one and a half times the seconds of the game's
# time the leg takes (false; the next leg goes on from where this one
# ends); then all stop.
nav_leg()
{
	local units=$1 t start since near=0 shot="$WORK_DIR/leg.png"
	t=$(awk -v u="$units" 'BEGIN { printf "%d", 1000 * (1.5 * (7.5 + (u - 450) / 120) + 3) }')
	start_slipstream
	start=$SECONDS
	since=$(frames_drawn)
	while [ "$(game_ms_since "$since")" -lt "$t" ]; do
		[ $((SECONDS - start)) -lt "$E2E_FLIGHT_WAIT" ] ||
			fail "timed out after $E2E_FLIGHT_WAIT s flying a leg of $units units ($(game_ms_since "$since") ms of the game's time)"
		sleep 0.2
		screenshot "$shot"
		if slipstream_ended "$shot"; then
			near=1
			break
		fi
	done
	step_done "the leg of $units units in the slipstream ($([ "$near" = 1 ] && echo "it gave way" || echo "cut after $t ms of the game's time"))" "$start"
	# A boost that did not give way is switched off.
	[ "$near" = 1 ] || xdotool key --window "$GAME_WINDOW" z
	# All stop: the ship brakes in under four seconds of the game's time.
	xdotool key --window "$GAME_WINDOW" s
	wait_game_seconds 4
	[ "$near" = 1 ]
}
# A short leg on the engine towards the station, $1 units off, from rest:
# thrust, then all stop. Thrust for t seconds of the game's time and the
# braking after it carry the ship some 8.8 t^2 units (five seconds, 220),
# and it aims to stop 100 units short: well inside the station's reach of
# 212 on either side, so that a leg a little long or short still ends
# where the ship can dock, and where a picture of the ship menu, taken at
# rest, can tell (a picture taken on the move, on a busy machine, came
# seconds of the game's time apart and missed the ship's time in reach).
approach_station()
{
	local start=$SECONDS ms
	ms=$(awk -v u="$1" 'BEGIN { d = u - 100; if (d < 20) d = 20; printf "%d", 1000 * sqrt(d / 8.8) }')
	hold_key w "$(awk -v ms="$ms" 'BEGIN { print ms / 1000 }')"
	xdotool key --window "$GAME_WINDOW" s
	await_game_ms "$(frames_drawn)" "$((ms > 4000 ? ms : 4000))" "the ship to brake"
	step_done "a leg of $1 units on the engine ($ms ms of thrust)" "$start"
}
# With the ship menu open and standing still: when its dock option is lit,
# chooses it and waits for the station hub to stand still (true); else
# closes the menu again (false). Docking takes the frame after the click;
# a ship at the edge of the station's reach may have drifted out of it by
# then, and two seconds of the game's time later the option is dark.
try_dock()
{
	local shot="$WORK_DIR/docking.png" start=$SECONDS since
	if ring_option_lit "$WORK_DIR/ring.png" dock; then
		click_window "$(ring_option_x dock)" "$(ring_option_y dock)"
		since=$(frames_drawn)
		while [ $((SECONDS - start)) -lt "$E2E_WAIT" ]; do
			screenshot "$shot"
			if is_station_header "$shot"; then
				step_done "the station hub after docking" "$start"
				wait_still "$shot" 1280x680+0+40
				return 0
			fi
			if [ "$(game_ms_since "$since")" -ge 2000 ] && ring_shown "$shot" && ! ring_option_lit "$shot" dock; then
				echo "the dock option went dark before the click"
				break
			fi
			sleep 0.3
		done
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for the station hub after docking"
	fi
	click_window "$RING_X" "$RING_Y"
	wait_for_screen "$shot" "the ship menu to close" ring_gone "$shot"
	return 1
}
# From flight: a save read and gone again (unless it was there before it,
# as $1 lists), and back to the game; NAV is read from it and PLAN is the
# next leg (nav_plan).
nav_save()
{
	local save
	save_new_slot
	save=$(ls -t "$SAVES"/VantrelSave-*.sav | head -n 1)
	nav_read "$save"
	grep -qxF "$(basename "$save")" <<<"$1" || rm -f "$save"
	resume_game
	PLAN=$(nav_plan)
}
# From flight: turns the ship to the current system's station.
aim_at_station()
{
	nav_save "$(ls "$SAVES" 2>/dev/null)"
	echo "aiming: $NAV: $PLAN"
	[ "$PLAN" = dock ] || turn_by "${PLAN% *}"
}
# From flight: flies to the current system's station and docks there; the
# station hub is left in $WORK_DIR/docking.png. Each step saves (the save
# goes again once read, unless it was there before) and plans the next leg:
# beside the station, the ship menu and its dock option; a far station, a
# turn and a leg in the slipstream, flown only when the nose points so near
# the station that the leg passes within 150 units of it (the slipstream
# gives way at 212; else the next save checks the turn); a near one, the
# turn and a short leg on the engine (approach_station). Where the leg
# ends, the ship menu's dock option tells whether the station is in reach.
fly_to_station()
{
	local start=$SECONDS step=0 kept turn units
	kept=$(ls "$SAVES" 2>/dev/null)
	while [ $((SECONDS - start)) -lt "$E2E_VOYAGE_WAIT" ]; do
		step=$((step + 1))
		nav_save "$kept"
		echo "navigation $step: $NAV: $PLAN"
		if [ "$PLAN" = dock ]; then
			open_ship_ring
		else
			read -r turn units <<<"$PLAN"
			if [ "$units" -gt 600 ]; then
				if ! awk -v t="$turn" -v u="$units" 'BEGIN { a = atan2(150, u) * 45 / atan2(1, 1); exit !(t <= a && t >= -a) }'; then
					turn_by "$turn"
					continue
				fi
				nav_leg "$units" || continue
				open_ship_ring
			else
				turn_by "$turn"
				approach_station "$units"
				open_ship_ring
			fi
		fi
		if try_dock; then
			step_done "docked at the station (step $step)" "$start"
			return 0
		fi
	done
	fail "timed out after $E2E_VOYAGE_WAIT s flying to the station: out of range after $step steps"
}
# From the start of a new game: flies to Osiwa's station, which stands
# behind the ship about 240 units away (docking needs 212), and docks.
dock_at_station()
{
	fly_to_station
}

# The HUD's speed line bottom left ("Velocity: 0.00 m/s", "Velocity:
# Slipstream"), read as its text (text_mask, with the glyphs' soft edges:
# white 63 %, black 24 %): the view behind it (the slipstream's blue tunnel,
# the star's glare, streaming stars) does not count. Over the views looked
# at the line "Velocity: 0.00 m/s" has some 75 such pixels, and
# "Slipstream" or a speed in its place changes 58 to 102 of them, where two
# frames of the same reading differ in 3 at most.
SPEED_LINE=170x14+5+701
# Whether the speed line reads differently in screenshots $1 and $2: its
# text differs in more than $3 pixels.
speed_lines_differ()
{
	texts_differ "$1" "$2" $SPEED_LINE "$3"
}

# Whether the speed line reads "Velocity: Slipstream": it differs from what
# it read before the slipstream key ($WORK_DIR/before-slipstream.png) and
# stays the same over frames (the speed under way keeps changing). The
# reading is left in $WORK_DIR/slipstream.png. A boost lasts long enough to
# be read so only on a long leg: near the station it gives way within a
# second or two, and the ship then coasts at a speed that reads the same.
slipstream_read()
{
	local since
	screenshot "$WORK_DIR/slipstream.png"
	speed_lines_differ "$WORK_DIR/before-slipstream.png" "$WORK_DIR/slipstream.png" 30 || return 1
	since=$(frames_drawn)
	sleep 0.3
	await_frames "$since" 2 "a second reading of the speed line"
	screenshot "$WORK_DIR/speed-again.png"
	! speed_lines_differ "$WORK_DIR/slipstream.png" "$WORK_DIR/speed-again.png" 10
}
# In flight: the slipstream key, and a wait until the speed line reads
# "Velocity: Slipstream" (its picture left in $WORK_DIR/slipstream.png).
start_slipstream()
{
	screenshot "$WORK_DIR/before-slipstream.png"
	xdotool key --window "$GAME_WINDOW" z
	wait_until "the speed line to read the slipstream" "$E2E_WAIT" slipstream_read
}
# Whether the speed line of screenshot $1 no longer reads "Velocity:
# Slipstream" (after start_slipstream): the boost has wound down.
slipstream_ended()
{
	speed_lines_differ "$WORK_DIR/slipstream.png" "$1" 30
}

# The HUD's target panel top right, while a target is selected: its
# distance line under the target's picture ("80.00 m", 14 such pixels or
# more), white with a black copy one pixel below and one to the right. The
# panel's rings are added onto the view, so over a bright view they are lost
# in it; the line reads. A name the HUD writes by a body in view may stand
# there too, so given a screenshot $2 of the same view before the target
# was chosen, the line must add to what that one shows.
TARGET_DISTANCE=140x20+1090+172
target_panel_shown()
{
	local before=0
	[ -z "${2:-}" ] || before=$(text_pixels "$2" $TARGET_DISTANCE 90 16 1)
	[ "$(text_pixels "$1" $TARGET_DISTANCE 90 16 1)" -ge $((before + 8)) ]
}
# The jump drive's first line top right while a course is plotted ("Jump
# drive:" and its state), whose state is in red. It is drawn opaque and
# without a black copy: the cores of its red glyphs (some 150 pixels) show
# over any view, and no view looked at put that red there.
JUMP_LINE=220x18+1055+4
jump_line_shown()
{
	box_pixels "$1" $JUMP_LINE | awk '$3 > 153 && $4 < 77 && $5 < 77 { n++ } END { exit n < 60 }'
}

# The star map: its centre icon top left and its close button top right.
# Both are drawn opaque, so their own colours show whatever the map is
# looked at over: a dark navy disc (14, 22, 33) in a light blue ring (102,
# 178, 235) round a pale glyph (219, 237, 255). The flight view below them
# (before the map opens) may be as bright or as dark, but never in those
# three colours together.
is_star_map()
{
	map_icon "$1" 30x30+9+65 && map_icon "$1" 30x30+1241+9
}
map_icon()
{
	box_pixels "$1" "$2" | awk '
		function near(r, g, b, R, G, B) { return (r - R) ^ 2 <= 100 && (g - G) ^ 2 <= 100 && (b - B) ^ 2 <= 100 }
		near($3, $4, $5, 14, 22, 33) { disc++ }
		near($3, $4, $5, 102, 178, 235) { ring++ }
		near($3, $4, $5, 219, 237, 255) { glyph++ }
		END { exit !(disc >= 150 && ring >= 15 && glyph >= 40) }'
}
# The star map's view of the stars, between its buttons.
STAR_MAP_VIEW=1080x600+100+60
# The markers of the stars the star map lists in screenshot $1: each a small
# dim disk in its system's safety colour (red through orange to green, no
# blue) under the star, one "x y" line each (window pixels), nearest the
# middle of the view first. Lines, names and stars are bright or blue and
# fall outside the colour. A line drawn across a disk (a travel line, a
# line of the galactic plane's grid, the selected star's circle and ticks,
# whose pulse makes them come and go) would cut it in two, so gaps of up
# to two pixels are closed first: the disk counts once, where it is.
star_markers()
{
	convert "$1" -crop $STAR_MAP_VIEW +repage -separate \
		\( -clone 0,1 -compose plus -composite \) \
		\( -clone 3 -threshold 16% \) \( -clone 3 -threshold 45% -negate \) \( -clone 2 -threshold 7% -negate \) \
		-delete 0-3 -evaluate-sequence Multiply -morphology Close Diamond:1 \
		-define connected-components:verbose=true -define connected-components:area-threshold=40 \
		-connected-components 8 null: |
		awk -v at="$STAR_MAP_VIEW" 'BEGIN { split(at, a, "+") }
			$NF == "gray(255)" {
				split($3, c, ","); x = int(a[2] + c[1] + 0.5); y = int(a[3] + c[2] + 0.5)
				print (x - 640) ^ 2 + (y - 360) ^ 2, x, y
			}' | sort -n | awk '{ print $2, $3 }'
}
# Whether the current star stands in the middle of the view in screenshot
# $1, as when the map is centred on it: its bright green ticks round the
# middle.
current_star_centred()
{
	[ "$(convert "$1" -crop 32x32+624+344 +repage -fx 'g > 0.85 && r < 0.5 && b < 0.5 ? 1 : 0' \
		-format '%[fx:int(w*h*mean)]' info:)" -gt 6 ]
}
# Whether the marker lists $1 and $2 (of star_markers) name the same points,
# each within two pixels, in whatever order: a pixel's shift reorders two
# markers about as far from the middle.
same_markers()
{
	[ "$(wc -l <<<"$1")" -eq "$(wc -l <<<"$2")" ] &&
		awk 'NR == FNR { x[NR] = $1; y[NR] = $2; n = NR; next }
			{
				for (i = 1; i <= n; i++) if (!used[i] && (x[i] - $1) ^ 2 + (y[i] - $2) ^ 2 <= 8) { used[i] = 1; next }
				bad = 1
			}
			END { exit bad }' <(echo "$1") <(echo "$2")
}
# Waits until the star map stands still centred on the current star with
# its markers drawn (they come with the closest zoom), and, given a list $2
# (of star_markers), until they are those. Screenshots go to $1; the
# markers are left in MARKERS.
wait_for_markers()
{
	local shot="$1" want="${2:-}" start=$SECONDS since last="unread"
	screenshot "$shot"
	while true; do
		since=$(frames_drawn)
		MARKERS=$(star_markers "$shot")
		if [ -n "$MARKERS" ] && [ "$MARKERS" = "$last" ] && current_star_centred "$shot"; then
			[ -z "$want" ] && break
			same_markers "$want" "$MARKERS" && break
		fi
		last=$MARKERS
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] ||
			fail "timed out after $E2E_WAIT s waiting for the star map to stand still on the current star with its markers${want:+ as they were listed}" \
				"(listed: $(tr '\n' ' ' <<<"$want"); now: $(tr '\n' ' ' <<<"$MARKERS"))"
		sleep 0.3
		await_frames "$since" 2 "the star map's markers"
		screenshot "$shot"
	done
	step_done "the star map's $(wc -l <<<"$MARKERS") markers standing still" "$start"
}
# Turns the mouse wheel over the middle of the star map: $1 notches, up
# (zooming in) or down.
star_map_wheel()
{
	local button=4 i
	[ "$2" = down ] && button=5
	xdotool mousemove --window "$GAME_WINDOW" 640 360
	for i in $(seq 1 "$1"); do xdotool click "$button"; done
}
# Clicks the star map at ($1, $2) and waits until the game has taken the
# click: true with a line "Distance = " more than $3 (a star picked), false
# once frames have been drawn for a second after the click without one.
pick_star()
{
	local since start=$SECONDS
	since=$(frames_drawn)
	click_window "$1" "$2"
	until more_matches_than "^Distance = " "$3"; do
		if frames_since "$since" 5 && [ $((SECONDS - start)) -ge 2 ]; then
			sleep 1
			more_matches_than "^Distance = " "$3"
			return
		fi
		kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on a click on the star map"
		[ $((SECONDS - start)) -lt "$E2E_WAIT" ] || fail "timed out after $E2E_WAIT s waiting for the star map to take a click"
		sleep 0.2
	done
}

# Lists the current star's neighbours on the star map: the recentre button
# brings the current star to the middle, the wheel turned out a little and
# then all the way in lists the stars round it afresh (the map lists them
# only at its closest zoom, round where it looks), and the view is waited
# for as wait_for_markers does, with $2, given, the markers it must show.
list_neighbours()
{
	local since
	click_window 29 82
	star_map_wheel 5 down
	since=$(frames_drawn)
	sleep 0.3
	await_frames "$since" 5 "the star map to zoom out"
	star_map_wheel 50 up
	wait_for_markers "$1" "${2:-}"
}

# Turns the star map by $1 degrees about the star it looks at: a drag down
# the right half of the view above the middle turns it half a degree a
# pixel, and a drag of two degrees or more is not taken as a click.
turn_star_map()
{
	local since
	xdotool mousemove --window "$GAME_WINDOW" 1000 120 mousedown 1
	sleep 0.2
	xdotool mousemove --window "$GAME_WINDOW" 1000 $((120 + 2 * $1))
	sleep 0.2
	since=$(frames_drawn)
	xdotool mouseup 1
	sleep 0.3
	await_frames "$since" 3 "the star map to turn"
}

# From flight: the ship menu's galaxy option opens the star map, zoomed in
# on the current star in the middle, and a click on the nearest neighbour's
# marker plots a course to it. With a distance in light years given ($1,
# e.g. "354."), the listed stars are picked in turn, nearest the current
# star first, until the printed distance begins with it. A pick moves the
# map to the star picked and lists the stars round it: before the next,
# list_neighbours brings back the view the markers were listed on. A star
# can hide at some turns of the map (the title screen turns it for as long
# as it is up): behind a nearer star's marker, or behind the current star's
# own. With every listed marker tried, the map is turned a little and its
# markers listed and tried afresh, up to STAR_MAP_VIEWS views. The map stays
# open; the screenshot with the course is $WORK_DIR/course.png.
STAR_MAP_VIEWS=3
STAR_MAP_VIEW_TURN=30
plot_course_to_neighbour()
{
	local shot="$WORK_DIR/star-map.png" want="${1:-}" reference candidates xy before view tried="" found=""
	open_ship_ring
	click_for_page "$(ring_option_x galaxy)" "$(ring_option_y galaxy)" "$shot" "the star map" ring_shown is_star_map
	wait_still "$shot" $STAR_MAP_VIEW
	for view in $(seq 1 $STAR_MAP_VIEWS); do
		if [ "$view" -gt 1 ]; then
			echo "[${SECONDS} s] no star $want ly away among the markers listed: the star map turned by $STAR_MAP_VIEW_TURN degrees"
			turn_star_map $STAR_MAP_VIEW_TURN
		fi
		list_neighbours "$shot"
		cp "$shot" "$WORK_DIR/star-map-listed-$view.png"
		reference=$MARKERS
		# The current star's own marker, in the middle, is not a neighbour.
		mapfile -t candidates < <(awk '($1 - 640) ^ 2 + ($2 - 360) ^ 2 > 64 { print $1 "," $2 }' <<<"$reference")
		[ "${#candidates[@]}" -gt 0 ] || fail "no neighbouring star on the star map"
		tried="$tried; view $view:"
		for xy in "${candidates[@]}"; do
			[ "$xy" != "${candidates[0]}" ] && list_neighbours "$shot" "$reference"
			before=$(grep -c "^Distance = " "$GAME_LOG")
			tried="$tried $xy"
			pick_star "${xy%,*}" "${xy#*,}" "$before" || continue
			if [ -z "$want" ] || grep "^Distance = " "$GAME_LOG" | tail -n 1 | grep -qF "Distance = $want"; then
				found=$xy
				break 2
			fi
		done
	done
	[ -n "$found" ] || fail "no star $want ly away among the markers listed round the current star in $STAR_MAP_VIEWS views" \
		"(tried${tried#;}; $(grep '^Distance = ' "$GAME_LOG" | tr '\n' ' '))"
	echo "[${SECONDS} s] a course to the star at $found (view $view)"
	wait_still "$WORK_DIR/course.png" $STAR_MAP_VIEW
}
more_matches_than()
{
	[ "$(grep -cE -- "$1" "$GAME_LOG")" -gt "$2" ]
}
