#!/usr/bin/env bash
# The flight scene's background: the game loads the starfield and the effect
# assets without a missing file and, once in flight, shows a dark sky full of
# varied stars, with the start system's nebulae glowing ahead near the horizon.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOT="$WORK_DIR/starfield.png"

start_game
wait_for_output "Done building Octree!" "$E2E_START_WAIT"
# The start-up goes on after the galaxy (ships, stations); the notice stays up
# until the flight scene's first frame.
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
# Through the title and the main menu into flight.
main_menu
click_window 640 180
sky_mean()
{
	convert "$SHOT" -crop 1280x200+0+520 +repage -colorspace Gray -format '%[fx:int(1000*mean)]' info:
}
# The hull ring by the radar, over a dark sky once the first frames are drawn.
flight_over_dark_sky()
{
	hud_shown "$SHOT" && [ "$(sky_mean)" -lt 80 ]
}
wait_for_screen "$SHOT" "flight after New Game: the hull ring over a dark sky" flight_over_dark_sky
grep -q "^Loading Binary VYX file (.*/assets/models/starfield/starfield.vyx).$" "$GAME_LOG" ||
	fail "the starfield model was not loaded"
grep -q "^Loading Binary VYX file (.*/assets/models/explosion/explosion.vyx).$" "$GAME_LOG" ||
	fail "the explosion model was not loaded"
for line in "Could not open" "Couldn't load audio file!" "Error loading foe model."; do
	if grep -qF -- "$line" "$GAME_LOG"; then fail "the game printed '$line'"; fi
done

# Below the ship, a dark sky: mostly near-black pixels, with a few hundred
# stars of several brightnesses and tints.
SKY="-crop 1280x200+0+520"
bright=$(convert "$SHOT" $SKY -colorspace Gray -threshold 45% -format '%[fx:int(w*h*mean)]' info:)
faint=$(convert "$SHOT" $SKY -colorspace Gray -threshold 12% -format '%[fx:int(w*h*mean)]' info:)
[ "$bright" -gt 50 ] || fail "only $bright bright star pixels"
[ "$faint" -gt $((bright * 2)) ] || fail "no fainter stars ($faint faint, $bright bright)"
warm=$(convert "$SHOT" $SKY -fx 'r > b + 0.12 && r > 0.3 ? 1 : 0' -format '%[fx:int(w*h*mean)]' info:)
cool=$(convert "$SHOT" $SKY -fx 'b > r + 0.06 && b > 0.3 ? 1 : 0' -format '%[fx:int(w*h*mean)]' info:)
[ "$warm" -gt 3 ] || fail "no warm-tinted stars"
[ "$cool" -gt 3 ] || fail "no blue-tinted stars"

# Osiwa has nine nebulae, each timed as it loads; those ahead tint the upper
# part of the view (the camera looks down at the flight plane).
nebulae=$(grep -cE "^Elapsed time [0-9.]+$" "$GAME_LOG")
[ "$nebulae" -eq 9 ] || fail "$nebulae nebulae loaded for Osiwa, not 9"
tinted_top=$(convert "$SHOT" -crop 1280x180+0+0 -fx 'b > g + 0.08 ? 1 : 0' -format '%[fx:int(w*h*mean)]' info:)
tinted_bottom=$(convert "$SHOT" -crop 1280x180+0+540 -fx 'b > g + 0.08 ? 1 : 0' -format '%[fx:int(w*h*mean)]' info:)
[ "$tinted_top" -gt $((tinted_bottom * 10 + 1000)) ] ||
	fail "no nebula glow near the horizon ($tinted_top tinted pixels at the top, $tinted_bottom at the bottom)"

close_window
expect_exit 0
echo "PASS"
