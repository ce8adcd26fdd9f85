#!/usr/bin/env bash
# A first start opens the 1280x720 "Vantrel" window, prints the start-up lines,
# makes the user folders, reads the item catalogues, makes the player's ship,
# builds the start system with its shop, keeps running, and ends with status 0
# on close.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_game
wait_for_output "Scale = 1"
grep -qE "^BPP: [0-9]+$" "$GAME_LOG" || fail "no BPP line"
[ "$(window_size)" = "1280x720" ] || fail "window is $(window_size), expected 1280x720"
[ -d "$XDG_CONFIG_HOME/Vantrel" ] || fail "no user folder"
[ -d "$XDG_CONFIG_HOME/Vantrel/Save" ] || fail "no Save folder"
# The game manager's catalogues read cleanly: every good is announced, and
# neither the equipment data nor an icon draws a complaint.
wait_for_output "Adding: Antimatter"
if grep -qE "KeyDB|UID already exists|line skipped|Could not open .*icons/" "$GAME_LOG"; then
	fail "a complaint while reading the item catalogues"
fi

# The ship types load without a complaint and the player's Shrike is made.
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
for line in "Error loading ship model." "left out" "KXShip:"; do
	if grep -qF -- "$line" "$GAME_LOG"; then fail "the game printed '$line'"; fi
done

# The start system, Osiwa, is built with its one station's shop, whose stock
# lists all nine equipment types.
wait_for_output "Station 1 Market" "$E2E_START_WAIT"
[ "$(grep -c "^PLANET RADIUS = " "$GAME_LOG")" = 1 ] || fail "PLANET RADIUS not printed once"
expect_output "Initializing system market for system 7056. There are 1 stations."
if grep -qE "generateSystem:|refused" "$GAME_LOG"; then fail "the start system was not made"; fi

# Input reaches the game without disturbing it: it draws on after taking it.
since=$(frames_drawn)
xdotool mousemove --window "$GAME_WINDOW" 200 200 click 1 key --window "$GAME_WINDOW" a
await_frames "$since" 5 "the game to draw on after input"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game stopped after input"
[ "$(grep -cE "^There are [0-9]+ items of type " "$GAME_LOG")" = 9 ] || fail "not nine equipment types in the shop"

close_window
expect_exit 0
echo "PASS"
