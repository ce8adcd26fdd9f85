#!/usr/bin/env bash
# The arcade survival mode exists only as classes: the game itself prints none
# of its lines, while the test-only demo shows its three screens in a square
# window: "Fighter Selection" with its arrows and "Launch", the transition
# screen, which ends by itself, and the game-over scene with its alert.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# A bright share of a screenshot's rectangle (w h x y), 0 to 1.
bright_share()
{
	convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace gray -threshold 60% -format "%[fx:mean]" info:
}

# The game: the weapon table and its icons load, and no arcade class speaks.
start_game
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
sleep 1
close_window
expect_exit 0
if grep -qE "^(Shields = |Short Manuf: |Object size = |Quote Height = )|Long Road Ahead|Epic Unease" "$GAME_LOG"; then
	fail "the game printed an arcade line"
fi
if grep -qE "Could not open .*(itemicons/weapon-|weapons.txt)|row skipped" "$GAME_LOG"; then
	fail "the weapon table did not load cleanly"
fi

# The demo, in its own window.
: >"$GAME_LOG"
"$BUILD_DIR/vantrel_arcade_demo" >>"$GAME_LOG" 2>&1 &
GAME_PID=$!
GAME_WINDOW=""
demo_window_open()
{
	GAME_WINDOW=$(xdotool search --onlyvisible --name '^Vantrel Arcade Demo$' 2>/dev/null | head -n 1)
	[ -n "$GAME_WINDOW" ] && return 0
	kill -0 "$GAME_PID" 2>/dev/null || fail "the demo exited before its window opened"
	return 1
}
wait_until "the demo window" "$E2E_START_WAIT" demo_window_open
start_frame_counter
[ "$(window_size)" = "720x720" ] || fail "the demo window is $(window_size), not square"

# Fighter selection: every fighter file read, the title on the screen.
wait_for_output "Arcade demo: fighter selection"
for line in "Shields = 60" "Shields = 90" "Shields = 130" "Short Manuf: Meridian" "Short Manuf: Ilvane"; do
	expect_output "$line"
done
selection_title()
{
	[ "$(bright_share "$1" 320 40 200 12 | awk '{print ($1 > 0.03)}')" = 1 ]
}
wait_for_screen "$WORK_DIR/select-1.png" "the title at the top of the fighter selection" selection_title "$WORK_DIR/select-1.png"
# The right arrow shows the next fighter: its name changes.
wait_still "$WORK_DIR/select-1.png" 220x30+15+150
wait_still "$WORK_DIR/select-1.png" 60x60+664+590
click_to_change 694 620 "$WORK_DIR/select-2.png" 220x30+15+150
# "Launch" ends the screen with the fighter shown.
xdotool mousemove --window "$GAME_WINDOW" 678 22 click 1
wait_for_output "Fighter chosen: 1 Starling Strike Craft"

# The transition screen plays its song and quote and ends by itself.
wait_for_output "Arcade demo: transition"
grep -qE "^Quote Height = [0-9]+$" "$GAME_LOG" || fail "no quote height"
grep -qE "^Starting playback of .*/assets/music/Epic Unease\.m4a$" "$GAME_LOG" || fail "the transition's song did not start"
sleep 1
screenshot "$WORK_DIR/transition.png"
wait_for_output "Transition over"

# The game-over scene: the Riz Orer, the song, then a tap, the alert and "Play Again".
wait_for_output "Arcade demo: game over"
grep -qE "^Object size = [0-9.]+$" "$GAME_LOG" || fail "no Riz Orer"
grep -qE "^Starting playback of .*/assets/music/Long Road Ahead\.m4a$" "$GAME_LOG" || fail "the credits' song did not start"
screenshot "$WORK_DIR/game-over.png"
click_window 360 200
wait_for_screen "$WORK_DIR/alert.png" "the alert's \"Play Again\"" has_text "$WORK_DIR/alert.png" 120x16+300+377
# A click that lands while the alert still comes up is lost: click again
# until the choice is made (it ends the demo).
replay_chosen()
{
	local clicked=$SECONDS
	click_window 360 385
	until grep -qxF "Replay choice: 1" "$GAME_LOG"; do
		[ $((SECONDS - clicked)) -lt 5 ] || return 1
		sleep 0.2
	done
}
wait_until "the choice \"Play Again\"" "$E2E_WAIT" replay_chosen
expect_exit 0
if [ -n "${KEEP_E2E_DIR:-}" ]; then cat "$GAME_LOG" | grep -vE "^(Loading|Loaded)"; fi
echo "PASS"
