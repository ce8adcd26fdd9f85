#!/usr/bin/env bash
# The start system comes alive: after "New Game" the first encounter check,
# the traffic topped up ("Storing NPC ID"), travellers heading for Osiwa's
# planets (never its star) and no second encounter check
# before two minutes.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOTS="$WORK_DIR"

start_game
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
main_menu
# The clock starts before "New Game", so the test never sees more of the
# game's time than it counts.
started=$(date +%s)
click_window 640 180
wait_for_screen "$SHOTS/flight.png" "flight after New Game (the hull ring)" hud_shown "$SHOTS/flight.png"

wait_for_match "^Random encounter check\. Safety rating is [0-9.]+\.$"
wait_for_match "^Storing NPC ID -?[0-9]+$"
wait_for_match "^Flying to "
screenshot "$SHOTS/living-1.png"
sleep 20
screenshot "$SHOTS/living-2.png"
sleep 20
screenshot "$SHOTS/living-3.png"

# Travellers name Osiwa's planets, never its star.
grep "^Flying to " "$GAME_LOG" | grep -vqE "^Flying to Osiwa [IVX]+$" &&
	fail "a traveller heads for something other than a planet: $(grep '^Flying to ' "$GAME_LOG" | sort -u)"
[ "$(grep -c '^Storing NPC ID ' "$GAME_LOG")" -ge 2 ] || fail "fewer than two NPCs stored"
elapsed=$(($(date +%s) - started))
[ "$elapsed" -lt 120 ] || fail "the test ran past two minutes ($elapsed s)"
[ "$(grep -c '^Random encounter check\.' "$GAME_LOG")" -eq 1 ] || fail "a second encounter check within $elapsed s"

close_window
expect_exit 0
echo "PASS"
