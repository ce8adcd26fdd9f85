#!/usr/bin/env bash
# A new player's first session, with real input: the title, a click to the
# main menu, "New Game" into flight, Escape to the pause page, the options
# with the music turned all the way down and saved, and "Quit Game".
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SHOTS="$WORK_DIR"
W=1280
H=720

# Whether the pixel at window (x, y) is the light grey of a menu button.
expect_button()
{
	local rgb r g b
	rgb=$(pixel_at "$1" "$2" "$3")
	IFS=, read -r r g b <<<"$rgb"
	[ "$r" -gt 60 ] && [ "$((r - g))" -le 12 ] && [ "$((g - r))" -le 12 ] && [ "$((r - b))" -le 12 ] &&
		[ "$((b - r))" -le 12 ] || fail "$4: no button at $2,$3 of $1 ($rgb)"
}
expect_no_button()
{
	local rgb r
	rgb=$(pixel_at "$1" "$2" "$3")
	r=${rgb%%,*}
	[ "$r" -lt 50 ] || fail "$4: unexpected brightness at $2,$3 of $1 ($rgb)"
}
# Flight: the Shrike in the middle of the screen, and the HUD from the
# start: the speed line bottom left, the date bottom right, the radar's
# rings grown (the hull ring at three o'clock). The HUD is read by its own
# drawing; the ship by its light over the dark sky behind it, which is the
# same at the start of every new game.
flight_shown()
{
	hud_shown "$1" && game_text "$1" $SPEED_LINE && game_text "$1" 150x14+1125+701 &&
		[ "$(box_mean "$1" 200x100+540+400)" -gt 40 ]
}
# Per mille of the view round the ship that is clearly blue.
blue_share()
{
	convert "$1" -crop 880x420+200+150 +repage -sample 25% -fx 'b > 0.35 && b > r + 0.12 ? 1 : 0' -format '%[fx:int(1000*mean)]' info:
}

start_game
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
# Osiwa is agrarian: its space song is queued and starts playing.
song=$(awk -F, '$3 == "SONG_TYPE_SPACE" && $4 == "TECH_AGRARIAN" { print $2; exit }' "$BUILD_DIR/assets/music/music.txt")
[ -n "$song" ] || fail "no agrarian space song in the song list"
wait_for_match "^Starting playback of .*/$song.ogg$"
grep -qE "^SONG ID IS -?[0-9]+$" "$GAME_LOG" || fail "no 'SONG ID IS' line"

# The title: the wordmark at the bottom, the prompt at the top, over the
# galaxy and the sky.
wait_for_screen "$SHOTS/title.png" "the title" is_title "$SHOTS/title.png"
[ "$(box_mean "$SHOTS/title.png" 360x80+460+600)" -gt 150 ] || fail "no title picture"
[ "$(box_mean "$SHOTS/title.png" 120x20+580+14)" -gt 60 ] || fail "no 'Click to Continue'"
expect_no_button "$SHOTS/title.png" 30 180 "title"
# The galaxy behind it turns: the same box a little later differs widely.
galaxy_turned()
{
	convert "$SHOTS/title.png" -crop 600x300+340+150 "$SHOTS/galaxy-1.png"
	convert "$SHOTS/title-later.png" -crop 600x300+340+150 "$SHOTS/galaxy-2.png"
	changed=$(compare -metric AE -fuzz 10% "$SHOTS/galaxy-1.png" "$SHOTS/galaxy-2.png" null: 2>&1)
	[ "${changed%%.*}" -gt 5000 ] 2>/dev/null
}
wait_for_screen "$SHOTS/title-later.png" "the galaxy behind the title to turn" galaxy_turned

# A click anywhere: "Main" with its three buttons.
main_menu
cp "$WORK_DIR/main-menu.png" "$SHOTS/main.png"
for y in 180 360 540; do expect_button "$SHOTS/main.png" 30 $y "Main"; done

# "New Game": flight, the Shrike in the middle of the screen.
click_window 640 180
wait_for_screen "$SHOTS/flight.png" "flight after New Game: the ship and the HUD's lines" flight_shown "$SHOTS/flight.png"
is_main_menu "$SHOTS/flight.png" && fail "Main's buttons are still up in flight"

# A click on the ship opens the ship menu's ring of icons around it; a second
# click closes it again.
click_window 640 462
wait_for_screen "$SHOTS/ship-menu.png" "the ship menu's options round the ship" ring_shown "$SHOTS/ship-menu.png"
click_window 640 462
wait_for_screen "$SHOTS/ship-menu-closed.png" "the ship menu to close" ring_gone "$SHOTS/ship-menu-closed.png"
# The ring is found only where it stands, in the middle column: a large lit
# thing off to the side (here a white block where a close station's lit
# side once stood) has bright pixels at each of the ring's places too.
for shot in ship-menu ship-menu-closed; do
	convert "$SHOTS/$shot.png" -fill white -draw "rectangle 880,250 1040,450" -alpha off "$SHOTS/$shot-lit.png"
done
find_ring "$SHOTS/ship-menu.png"
ring_at="$RING_X,$RING_Y"
find_ring "$SHOTS/ship-menu-lit.png" && [ "$RING_X,$RING_Y" = "$ring_at" ] ||
	fail "beside a lit block the ring was found at '$RING_X,$RING_Y', not at $ring_at"
ring_gone "$SHOTS/ship-menu-closed-lit.png" || fail "a lit block with the ring closed was taken for the ring at $RING_X,$RING_Y"
# A star of the sky where a ship menu page's foot buttons stand (this one
# as one sat there, 3 px across) is still flight.
convert "$SHOTS/ship-menu-closed.png" -fill "rgb(86,81,86)" -draw "rectangle 29,683 31,685" -alpha off \
	"$SHOTS/ship-menu-closed-star.png"
in_flight "$SHOTS/ship-menu-closed.png" || fail "the flight picture with the ring closed does not read as flight"
in_flight "$SHOTS/ship-menu-closed-star.png" || fail "a star at 30,684 was taken for a ship menu page's foot buttons"

# A second after "New Game" the radar's rings grow round it top left (the
# hull ring at three o'clock), then the weapon slots with their green
# readiness rings appear beside it.
wait_for_screen "$SHOTS/hud.png" "the hull ring by the radar" hud_shown "$SHOTS/hud.png"
wait_for_screen "$SHOTS/hud.png" "the weapon slots" weapon_slot_ready "$SHOTS/hud.png"
# The slipstream key: "Velocity: Slipstream" and the blue tunnel round the ship.
before=$(blue_share "$SHOTS/hud.png")
speed_line_changed()
{
	speed_lines_differ "$SHOTS/hud.png" "$SHOTS/slipstream.png" 30
}
tunnel_shown()
{
	[ "$(blue_share "$1")" -gt $((before + 150)) ]
}
xdotool key --window "$GAME_WINDOW" z
wait_for_screen "$SHOTS/slipstream.png" "the speed line to change to the slipstream" speed_line_changed
wait_for_screen "$SHOTS/slipstream.png" "a blue tunnel while boosting" tunnel_shown "$SHOTS/slipstream.png"
# The key again: the boost winds down and the tunnel goes.
xdotool key --window "$GAME_WINDOW" z
tunnel_gone()
{
	[ "$(blue_share "$1")" -lt $((before + 50)) ]
}
wait_for_screen "$SHOTS/after-slipstream.png" "the tunnel to go after the boost" tunnel_gone "$SHOTS/after-slipstream.png"

# Escape: "Paused" with its four buttons.
pause_game
cp "$WORK_DIR/paused.png" "$SHOTS/paused.png"

# "Options": the music slider (its bar from x 50 to 1230, 86 to 116 from the
# top, the knob at the right end) dragged all the way left, then "Save".
click_window 640 432
wait_for_page "$SHOTS/options.png" "the options" 1240x40+20+655 is_options_page "$SHOTS/options.png"
grep -q "^musicVolume=1.000000$" "$XDG_CONFIG_HOME/Vantrel/Vantrel.prefs" || fail "the first run wrote no full volume"
xdotool mousemove --window "$GAME_WINDOW" 1215 101 mousedown 1 sleep 0.2 \
	mousemove --window "$GAME_WINDOW" 600 101 sleep 0.2 mousemove --window "$GAME_WINDOW" 50 101 sleep 0.2 mouseup 1
wait_for_screen "$SHOTS/options-music-down.png" "the music slider to move" \
	crops_differ "$SHOTS/options.png" 1200x40+40+81 "$SHOTS/options-music-down.png"
click_window 340 675
wait_until "the music volume to be saved" "$E2E_WAIT" grep -q "^musicVolume=0.000000$" "$XDG_CONFIG_HOME/Vantrel/Vantrel.prefs"
grep -q "^sfxVolume=1.000000$" "$XDG_CONFIG_HOME/Vantrel/Vantrel.prefs" || fail "the effects volume changed"
wait_for_page "$SHOTS/paused-again.png" "the pause page again" 60x50+20+128 is_pause_page "$SHOTS/paused-again.png"

# "Quit Game" ends the game cleanly.
click_window 640 576
expect_exit 0
echo "PASS"
