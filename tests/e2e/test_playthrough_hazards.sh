#!/usr/bin/env bash
# Hazards and fighting music in play, heard through OpenAL Soft's wave-file
# writer with the music turned down. New Game, the ship turned to Osiwa's
# station and the slipstream key: the boost starts ("speed-up") and, once
# the ship comes within reach of the station, winds down ("speed-down").
# Then a save with a traveller put straight ahead of the ship, loaded, and
# the guns: the traveller turns on the player and the battle (or action) song
# of Osiwa starts playing.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

SAVES="$XDG_CONFIG_HOME/Vantrel/Save"
RECORDING="$WORK_DIR/heard.wav"
SOUNDS="$BUILD_DIR/assets/sounds"
SHOTS="$WORK_DIR/page.png"

click_at()
{
	xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click 1
	sleep 1.2
}
# The seconds into the recording at which the sound file $1 was heard at
# full loudness (the player's own ship), one a line.
heard_at()
{
	"$BUILD_DIR/vantrel_soundfind" "$RECORDING" "$SOUNDS/$1" | awk '$3 > 0.3 { print $2 }'
}

cat >"$WORK_DIR/alsoft.conf" <<EOF
[general]
drivers = wave
channels = stereo
sample-type = int16
frequency = 44100
[wave]
file = $RECORDING
EOF
export ALSOFT_CONF="$WORK_DIR/alsoft.conf" ALSOFT_DRIVERS=wave
mkdir -p "$XDG_CONFIG_HOME/Vantrel"
printf 'firstTime=1\nmusicVolume=0.000000\nsfxVolume=1.000000\ngameCenterActive=1\nscreenWidth=1280\nscreenHeight=720\nfullScreen=0\nuseFSAA=0\nFSAAAmount=4\n' \
	>"$XDG_CONFIG_HOME/Vantrel/Vantrel.prefs"

# Where the station's yellow lights and stripes stand across the view of
# screenshot $1 (window x), with how many there are; nothing when it is not
# in view. The HUD's rings top left are left out.
station_x()
{
	convert "$1" -crop 1020x400+260+60 +repage -sample 25% txt:- | awk -F'[ ,:()]+' 'NR > 1 {
		x = 4 * $1 + 260; r = $3; g = $4; b = $5
		if (r > 150 && g > 110 && b < 90 && r - b > 90) { n++; sx += x }
	} END { if (n >= 3) print int(sx / n) }'
}
# A short turn to the left (a) or right (d), left to run out.
nudge()
{
	xdotool keydown --window "$GAME_WINDOW" "$1"
	sleep "$2"
	xdotool keyup --window "$GAME_WINDOW" "$1"
	sleep 1.2
}

new_game
# Turned to the station (it stands behind the ship, some 240 units off, just
# beyond its hazard reach of 212): about half a circle, then small turns
# until it stands ahead, within some 20 degrees.
nudge a 1.4
sleep 1
for try in $(seq 1 12); do
	screenshot "$SHOTS"
	x=$(station_x "$SHOTS")
	if [ -z "$x" ]; then
		nudge a 0.3
	elif [ "$x" -lt 540 ]; then
		nudge a 0.12
	elif [ "$x" -gt 740 ]; then
		nudge d 0.12
	else
		break
	fi
done
[ -n "$x" ] && [ "$x" -ge 540 ] && [ "$x" -le 740 ] || fail "could not turn the ship to the station"
# The slipstream: the ship boosts towards the station and the boost winds
# down on the way.
xdotool key --window "$GAME_WINDOW" z
sleep 5
screenshot "$WORK_DIR/boost-ended.png"
# All stop: from some 35 units a second the ship brakes in under four
# seconds. Then about half a circle again, so that the station is not in the
# line of fire.
xdotool key --window "$GAME_WINDOW" s
sleep 4
xdotool keydown --window "$GAME_WINDOW" a
sleep 1.4
xdotool keyup --window "$GAME_WINDOW" a
sleep 2

# Whether every pixel "x,y" given is a light, nearly even grey in $SHOTS: the
# pages' buttons, which let a little of the view behind them through.
all_light_grey()
{
	local format="" point r g b
	for point in "$@"; do
		format+="%[fx:int(255*p{$point}.r)],%[fx:int(255*p{$point}.g)],%[fx:int(255*p{$point}.b)] "
	done
	for point in $(convert "$SHOTS" -format "$format" info:); do
		IFS=, read -r r g b <<<"$point"
		[ "$r" -gt 60 ] && [ $(((r > g ? r - g : g - r) + (g > b ? g - b : b - g))) -le 40 ] || return 1
	done
}
# The pause page: its title "Paused" and its buttons down the left. The
# "Save/Load Game" page: the captions "Save" and "Cancel" of its buttons
# along the bottom.
save_page()
{
	has_text "$SHOTS" 60x18+130+675 && has_text "$SHOTS" 70x18+1085+675
}
pause_page()
{
	has_text "$SHOTS" 52x18+612+29 && ! save_page && all_light_grey 30,144 30,288 30,432 30,576
}

# A save, with the first NPC ship in flight put 60 units ahead of the ship:
# the pause page, "Save/Load Game", the "NEW SAVEGAME" row and "Save".
for try in 1 2 3; do
	xdotool key --window "$GAME_WINDOW" Escape
	screenshot_until "$SHOTS" 20 pause_page && break
done
pause_page || fail "no pause page"
click_at 640 288
screenshot_until "$SHOTS" 60 save_page || fail "no Save/Load Game page"
for try in 1 2 3; do
	click_at 640 160
	click_at 160 684
	grep -qxF "Writing out 16 blobs." "$GAME_LOG" && break
done
wait_for_output "Writing out 16 blobs." 20
"$BUILD_DIR/vantrel_saveshipahead" "$SAVES/VantrelSave-1.sav" 60 || fail "no NPC ship to put ahead"
# Loaded from the same page: its row, "Load"; then "Cancel" back to the pause
# page.
for try in 1 2 3; do
	click_at 640 300
	click_at 480 684
	grep -qxF "Loading save game from $SAVES/VantrelSave-1.sav" "$GAME_LOG" && break
done
wait_for_output "Loading save game from $SAVES/VantrelSave-1.sav" 20
grep -q "was not loaded" "$GAME_LOG" && fail "the save was refused"
click_at 1120 684
screenshot_until "$SHOTS" 60 pause_page || fail "not back on the pause page"

# "Resume Game" and at once the guns, before the ship ahead gets under way:
# it is hit, turns on the player, and a song of fighting starts where
# silence was. The trigger only counts in flight, so a resume that did not
# take is tried again.
for try in 1 2 3; do
	xdotool mousemove --window "$GAME_WINDOW" 640 144 click 1 keydown --window "$GAME_WINDOW" space
	sleep 3
	xdotool keyup --window "$GAME_WINDOW" space
	screenshot "$SHOTS"
	pause_page || break
done
for i in $(seq 1 150); do
	grep -qE "^Starting playback of .*/(battle|action)_[a-z_]+\.ogg$" "$GAME_LOG" && break
	sleep 0.1
done
screenshot "$WORK_DIR/fighting.png"
grep -qx "ADDING COMBAT MUSIC HANDLE" "$GAME_LOG" || fail "the ship ahead did not turn on the player"
grep -qE "^Starting playback of .*/(battle|action)_[a-z_]+\.ogg$" "$GAME_LOG" || fail "no fighting song started"

close_window
expect_exit 0

# The recording: the boost was heard starting, and winding down after it.
up=$(heard_at speed-up.wav | head -n 1)
[ -n "$up" ] || fail "no speed-up heard"
down=$(heard_at speed-down.wav | awk -v up="$up" '$1 > up { print; exit }')
[ -n "$down" ] || fail "no speed-down heard after the speed-up at $up s"
awk -v up="$up" -v down="$down" 'BEGIN { exit !(down - up < 5) }' ||
	fail "the boost wound down only $down s into the recording, long after it started at $up s"
echo "PASS"
