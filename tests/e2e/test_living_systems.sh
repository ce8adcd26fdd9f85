#!/usr/bin/env bash
# The start system comes alive: after "New Game" the first encounter check,
# the traffic topped up ("Storing NPC ID"), travellers heading for Osiwa's
# planets (never its star) and no second encounter check
# before two minutes.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOTS="$WORK_DIR"
click_at()
{
	xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click 1
	sleep 1.2
}
# Waits until a line of the output matches the extended regex $1.
wait_for_match()
{
	local pattern="$1" timeout="${2:-60}" i
	for i in $(seq 1 $((timeout * 10))); do
		grep -qE -- "$pattern" "$GAME_LOG" && return 0
		sleep 0.1
	done
	fail "the game never printed a line matching '$pattern'"
}

start_game
wait_for_output "Max Shields = 100" 120
sleep 1
click_at 640 360
click_at 640 180
started=$(date +%s)

wait_for_match "^Random encounter check\. Safety rating is [0-9.]+\.$" 30
wait_for_match "^Storing NPC ID -?[0-9]+$" 30
wait_for_match "^Flying to " 30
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
