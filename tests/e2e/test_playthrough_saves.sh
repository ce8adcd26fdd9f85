#!/usr/bin/env bash
# The play-through with saving: New Game, a save at once, thrust for a few
# seconds, a second save, "Quit Game"; a damaged save beside them; start
# again, "Resume Game" from the title lists the good saves only, "Load
# Selected" flies on in the saved world, and a new save made at once matches
# the loaded one. The damaged file stays as it was and harms no other save.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"


# One "key=value" of a save file, read by the test program.
save_value()
{
	"$BUILD_DIR/vantrel_saveinfo" "$1" | sed -n "s/^$2=//p"
}

new_game
# A save at once: the new game.
save_new_slot
[ -f "$SAVES/VantrelSave-1.sav" ] || fail "no VantrelSave-1.sav"
expect_output "Current System Name: Osiwa"
grep -qxE "Current Game Time: 6400-01-01 00:[0-5][0-9]" "$GAME_LOG" || fail "no game time line"
# Resume, thrust for three seconds, save again into a new slot.
resume_game
hold_key w 3
save_new_slot
[ -f "$SAVES/VantrelSave-2.sav" ] || fail "no VantrelSave-2.sav"
click_window 640 576
expect_exit 0

new_time=$(save_value "$SAVES/VantrelSave-1.sav" elapsedTime)
new_pos=$(save_value "$SAVES/VantrelSave-1.sav" playerPos)
saved_time=$(save_value "$SAVES/VantrelSave-2.sav" elapsedTime)
saved_credits=$(save_value "$SAVES/VantrelSave-2.sav" credits)
saved_star=$(save_value "$SAVES/VantrelSave-2.sav" systemIndex)
saved_pos=$(save_value "$SAVES/VantrelSave-2.sav" playerPos)
[ -n "$saved_time" ] && [ -n "$saved_pos" ] || fail "VantrelSave-2.sav is not a save game"
[ "$saved_time" -gt "$new_time" ] || fail "the clock did not run ($new_time, $saved_time)"
[ "$saved_pos" != "$new_pos" ] || fail "the ship did not move ($saved_pos)"

# A damaged save beside the good ones.
head -c 300 "$SAVES/VantrelSave-2.sav" >"$SAVES/VantrelSave-5.sav"
damaged_sum=$(md5sum <"$SAVES/VantrelSave-5.sav")
good_sum=$(md5sum <"$SAVES/VantrelSave-2.sav")

start_game
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
main_menu
# "Resume Game": the two good saves are listed, the damaged one is not.
click_window 640 360
wait_for_output "Loading Save Game $SAVES/VantrelSave-2.sav"
wait_for_match "^(Save game $SAVES/VantrelSave-5.sav is not listed|Object Blob List Error: '$SAVES/VantrelSave-5.sav' is damaged)"
wait_for_page "$WORK_DIR/load-page.png" "the load page" 60x30+35+679 is_light_grey "$WORK_DIR/load-page.png" 335 694
[ "$(grep -c '^Adding System: Osiwa$' "$GAME_LOG")" -eq 2 ] || fail "the load list does not hold the two saves"
# The row of VantrelSave-2.sav, in the order the folder listed them.
row=0
for name in $(grep -o "^Loading Save Game $SAVES/VantrelSave-[0-9]*\.sav$" "$GAME_LOG" | sed 's#.*/##'); do
	[ "$name" = "VantrelSave-5.sav" ] && continue
	[ "$name" = "VantrelSave-2.sav" ] && break
	row=$((row + 1))
done
click_to_change 640 $((160 + 140 * row)) "$WORK_DIR/load-picked.png" 1240x130+20+$((95 + 140 * row))
click_window 335 694
wait_for_output "Loading save game from $SAVES/VantrelSave-2.sav"
grep -q "was not loaded" "$GAME_LOG" && fail "the save was refused"
# Paused at once, so the loaded world has not flown on far when it is saved
# again into a new slot: after slot 5, slot 6.
pause_game
cp "$WORK_DIR/paused.png" "$WORK_DIR/loaded.png"
save_new_slot paused
[ -f "$SAVES/VantrelSave-6.sav" ] || fail "no VantrelSave-6.sav"
click_window 640 576
expect_exit 0

again_time=$(save_value "$SAVES/VantrelSave-6.sav" elapsedTime)
[ "$(save_value "$SAVES/VantrelSave-6.sav" credits)" = "$saved_credits" ] || fail "the credits changed"
[ "$(save_value "$SAVES/VantrelSave-6.sav" systemIndex)" = "$saved_star" ] || fail "the system changed"
[ "$again_time" -ge "$saved_time" ] && [ "$again_time" -le $((saved_time + 15)) ] ||
	fail "the clock was not restored ($saved_time, then $again_time)"
read -r ax ay az <<<"$saved_pos"
read -r bx by bz <<<"$(save_value "$SAVES/VantrelSave-6.sav" playerPos)"
awk -v ax="$ax" -v az="$az" -v bx="$bx" -v bz="$bz" \
	'BEGIN { d = sqrt((ax - bx) ^ 2 + (az - bz) ^ 2); exit !(d < 400) }' ||
	fail "the ship is not where it was saved ($saved_pos, then $bx $by $bz)"
# Nothing happened to the other saves.
[ "$(md5sum <"$SAVES/VantrelSave-5.sav")" = "$damaged_sum" ] || fail "the damaged save changed"
[ "$(md5sum <"$SAVES/VantrelSave-2.sav")" = "$good_sum" ] || fail "the loaded save changed"
ls "$SAVES" | grep -v '\.sav$' && fail "files other than saves were left in the save folder"
echo "PASS"
