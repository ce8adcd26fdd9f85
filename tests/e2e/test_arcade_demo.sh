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
wait_for_output "Max Shields = 100"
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
for i in $(seq 1 300); do
	GAME_WINDOW=$(xdotool search --onlyvisible --name '^Vantrel Arcade Demo$' 2>/dev/null | head -n 1)
	[ -n "$GAME_WINDOW" ] && break
	kill -0 "$GAME_PID" 2>/dev/null || fail "the demo exited before its window opened"
	sleep 0.1
done
[ -n "$GAME_WINDOW" ] || fail "no demo window"
[ "$(window_size)" = "720x720" ] || fail "the demo window is $(window_size), not square"

# Fighter selection: every fighter file read, the title on the screen.
wait_for_output "Arcade demo: fighter selection"
for line in "Shields = 60" "Shields = 90" "Shields = 130" "Short Manuf: Meridian" "Short Manuf: Ilvane"; do
	expect_output "$line"
done
sleep 1
screenshot "$WORK_DIR/select-1.png"
[ "$(bright_share "$WORK_DIR/select-1.png" 320 40 200 12 | awk '{print ($1 > 0.03)}')" = 1 ] ||
	fail "no title at the top of the fighter selection"
# The right arrow shows the next fighter: its name changes.
xdotool mousemove --window "$GAME_WINDOW" 694 620 click 1
sleep 1
screenshot "$WORK_DIR/select-2.png"
convert "$WORK_DIR/select-1.png" -crop 220x30+15+150 +repage "$WORK_DIR/name-1.png"
convert "$WORK_DIR/select-2.png" -crop 220x30+15+150 +repage "$WORK_DIR/name-2.png"
changed=$(compare -metric AE "$WORK_DIR/name-1.png" "$WORK_DIR/name-2.png" null: 2>&1)
[ "${changed%% *}" -gt 20 ] 2>/dev/null || fail "the right arrow did not change the fighter ($changed)"
# "Launch" ends the screen with the fighter shown.
xdotool mousemove --window "$GAME_WINDOW" 678 22 click 1
wait_for_output "Fighter chosen: 1 Starling Strike Craft" 10

# The transition screen plays its song and quote and ends by itself.
wait_for_output "Arcade demo: transition"
grep -qE "^Quote Height = [0-9]+$" "$GAME_LOG" || fail "no quote height"
grep -qE "^Starting playback of .*/assets/music/Epic Unease\.m4a$" "$GAME_LOG" || fail "the transition's song did not start"
sleep 1
screenshot "$WORK_DIR/transition.png"
wait_for_output "Transition over" 15

# The game-over scene: the Riz Orer, the song, then a tap, the alert and "Play Again".
wait_for_output "Arcade demo: game over"
grep -qE "^Object size = [0-9.]+$" "$GAME_LOG" || fail "no Riz Orer"
grep -qE "^Starting playback of .*/assets/music/Long Road Ahead\.m4a$" "$GAME_LOG" || fail "the credits' song did not start"
sleep 1.5
screenshot "$WORK_DIR/game-over.png"
xdotool mousemove --window "$GAME_WINDOW" 360 200 click 1
sleep 1
screenshot "$WORK_DIR/alert.png"
xdotool mousemove --window "$GAME_WINDOW" 360 385 click 1
wait_for_output "Replay choice: 1" 10
expect_exit 0
if [ -n "${KEEP_E2E_DIR:-}" ]; then cat "$GAME_LOG" | grep -vE "^(Loading|Loaded)"; fi
echo "PASS"
