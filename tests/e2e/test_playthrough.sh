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
# Mean brightness (0-1000) of a box of a screenshot.
box_mean()
{
	convert "$1" -crop "$2" -colorspace Gray -format '%[fx:int(1000*mean)]' info:
}
# Whether the pixel at ($2, $3) of $1 is clearly yellow or green.
is_colour()
{
	local r g b
	IFS=, read -r r g b <<<"$(pixel_at "$1" "$2" "$3")"
	case "$4" in
	yellow) [ "$r" -gt 140 ] && [ "$g" -gt 140 ] && [ "$b" -lt $((r - 60)) ] ;;
	green) [ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 20)) ] ;;
	esac
}
# Per mille of the view round the ship that is clearly blue.
blue_share()
{
	convert "$1" -crop 880x420+200+150 +repage -sample 25% -fx 'b > 0.35 && b > r + 0.12 ? 1 : 0' -format '%[fx:int(1000*mean)]' info:
}
click_at()
{
	xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click 1
	sleep 1.2
}

start_game
wait_for_output "Max Shields = 100" 120
# Osiwa is agrarian: its space song is queued and starts playing.
song=$(awk -F, '$3 == "SONG_TYPE_SPACE" && $4 == "TECH_AGRARIAN" { print $2; exit }' "$BUILD_DIR/assets/music/music.txt")
[ -n "$song" ] || fail "no agrarian space song in the song list"
for i in $(seq 1 100); do
	grep -q "^Starting playback of .*/$song.ogg$" "$GAME_LOG" && break
	sleep 0.1
done
grep -qE "^SONG ID IS -?[0-9]+$" "$GAME_LOG" || fail "no 'SONG ID IS' line"
grep -q "^Starting playback of .*/$song.ogg$" "$GAME_LOG" || fail "the space song $song did not start"
sleep 1

# The title: the wordmark at the bottom, the prompt at the top, over the
# galaxy and the sky.
screenshot "$SHOTS/title.png"
[ "$(box_mean "$SHOTS/title.png" 360x80+460+600)" -gt 150 ] || fail "no title picture"
[ "$(box_mean "$SHOTS/title.png" 120x20+580+14)" -gt 60 ] || fail "no 'Click to Continue'"
expect_no_button "$SHOTS/title.png" 30 180 "title"
# The galaxy behind it turns: the same box a second later differs widely.
sleep 1
screenshot "$SHOTS/title-later.png"
convert "$SHOTS/title.png" -crop 600x300+340+150 "$SHOTS/galaxy-1.png"
convert "$SHOTS/title-later.png" -crop 600x300+340+150 "$SHOTS/galaxy-2.png"
changed=$(compare -metric AE -fuzz 10% "$SHOTS/galaxy-1.png" "$SHOTS/galaxy-2.png" null: 2>&1)
[ "${changed%%.*}" -gt 5000 ] 2>/dev/null || fail "the galaxy behind the title does not turn ($changed pixels changed)"

# A click anywhere: "Main" with its three buttons.
click_at 640 360
screenshot "$SHOTS/main.png"
for y in 180 360 540; do expect_button "$SHOTS/main.png" 30 $y "Main"; done

# "New Game": flight, the Shrike in the middle of the screen.
click_at 640 180
screenshot "$SHOTS/flight.png"
expect_no_button "$SHOTS/flight.png" 30 180 "flight"
[ "$(box_mean "$SHOTS/flight.png" 200x100+540+400)" -gt 40 ] || fail "no ship in flight"

# A click on the ship opens the ship menu's ring of icons around it; a second
# click closes it again.
click_at 640 462
screenshot "$SHOTS/ship-menu.png"
convert "$SHOTS/flight.png" -crop 260x260+510+332 "$SHOTS/ship-1.png"
convert "$SHOTS/ship-menu.png" -crop 260x260+510+332 "$SHOTS/ship-2.png"
opened=$(compare -metric AE -fuzz 15% "$SHOTS/ship-1.png" "$SHOTS/ship-2.png" null: 2>&1)
[ "${opened%%.*}" -gt 3000 ] 2>/dev/null || fail "no ship menu around the ship ($opened pixels changed)"
click_at 640 462

# The HUD from the start: the speed line bottom left, the date bottom right.
[ "$(box_mean "$SHOTS/flight.png" 125x14+5+701)" -gt 40 ] || fail "no speed line"
[ "$(box_mean "$SHOTS/flight.png" 150x14+1125+701)" -gt 40 ] || fail "no date line"
# A second after "New Game" the radar's rings grow round it top left (the
# hull ring at three o'clock), then the weapon slots with their green
# readiness rings appear beside it.
screenshot_until "$SHOTS/hud.png" 15 is_colour "$SHOTS/hud.png" 223 128 yellow || fail "no hull ring by the radar"
screenshot_until "$SHOTS/hud.png" 15 is_colour "$SHOTS/hud.png" 284 30 green || fail "no weapon slots"
# The slipstream key: "Velocity: Slipstream" and the blue tunnel round the ship.
xdotool key --window "$GAME_WINDOW" z
sleep 2
screenshot "$SHOTS/slipstream.png"
convert "$SHOTS/hud.png" -crop 170x14+5+701 "$SHOTS/speed-1.png"
convert "$SHOTS/slipstream.png" -crop 170x14+5+701 "$SHOTS/speed-2.png"
changed=$(compare -metric AE -fuzz 20% "$SHOTS/speed-1.png" "$SHOTS/speed-2.png" null: 2>&1)
[ "${changed%%.*}" -gt 40 ] 2>/dev/null || fail "the speed line did not change to the slipstream ($changed)"
before=$(blue_share "$SHOTS/hud.png")
during=$(blue_share "$SHOTS/slipstream.png")
[ "$during" -gt $((before + 150)) ] || fail "no blue tunnel while boosting ($before, then $during per mille)"
# The key again: the boost winds down and the tunnel goes.
xdotool key --window "$GAME_WINDOW" z
tunnel_gone()
{
	[ "$(blue_share "$1")" -lt $((before + 50)) ]
}
screenshot_until "$SHOTS/after-slipstream.png" 20 tunnel_gone "$SHOTS/after-slipstream.png" || fail "the tunnel stays after the boost"

# Escape: "Paused" with its four buttons.
xdotool key --window "$GAME_WINDOW" Escape
sleep 1.2
screenshot "$SHOTS/paused.png"
for y in 144 288 432 576; do expect_button "$SHOTS/paused.png" 30 $y "Paused"; done

# "Options": the music slider (its bar from x 50 to 1230, 86 to 116 from the
# top, the knob at the right end) dragged all the way left, then "Save".
click_at 640 432
screenshot "$SHOTS/options.png"
expect_button "$SHOTS/options.png" 700 675 "Options"
grep -q "^musicVolume=1.000000$" "$XDG_CONFIG_HOME/Vantrel/Vantrel.prefs" || fail "the first run wrote no full volume"
xdotool mousemove --window "$GAME_WINDOW" 1215 101 mousedown 1 sleep 0.2 \
	mousemove --window "$GAME_WINDOW" 600 101 sleep 0.2 mousemove --window "$GAME_WINDOW" 50 101 sleep 0.2 mouseup 1
sleep 0.5
screenshot "$SHOTS/options-music-down.png"
click_at 340 675
grep -q "^musicVolume=0.000000$" "$XDG_CONFIG_HOME/Vantrel/Vantrel.prefs" || fail "the music volume was not saved"
grep -q "^sfxVolume=1.000000$" "$XDG_CONFIG_HOME/Vantrel/Vantrel.prefs" || fail "the effects volume changed"
screenshot "$SHOTS/paused-again.png"
for y in 144 576; do expect_button "$SHOTS/paused-again.png" 30 $y "back on Paused"; done

# "Quit Game" ends the game cleanly.
click_at 640 576
expect_exit 0
echo "PASS"
