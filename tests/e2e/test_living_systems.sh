#!/usr/bin/env bash
# The start system comes alive: after "New Game" the first encounter check,
# the traffic topped up ("Storing NPC ID"), travellers heading for Osiwa's
# planets (never its star), and a further encounter check only after each
# two minutes of the game's time (which a save tells; a busy machine runs
# it slower than the clock on the wall).
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOTS="$WORK_DIR"

new_game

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

# A save holds the game's time in flight so far, in seconds (the pause
# holds both it and the encounter timer still): one check at the start and
# one more after each full two minutes, give or take the second the save
# rounds away.
save_new_slot
seconds=$("$BUILD_DIR/vantrel_saveinfo" "$SAVES/VantrelSave-1.sav" | sed -n 's/^elapsedTime=//p')
[ -n "$seconds" ] || fail "no game time in the save"
checks=$(grep -c '^Random encounter check\.' "$GAME_LOG")
[ "$checks" -ge $(((seconds - 1) / 120 + 1)) ] && [ "$checks" -le $(((seconds + 1) / 120 + 1)) ] ||
	fail "$checks encounter checks in $seconds s of the game's time"
echo "$checks encounter check(s) in $seconds s of the game's time"

click_window 640 576
expect_exit 0
echo "PASS"
