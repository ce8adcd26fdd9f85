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

new_game
# Turned to the station (it stands behind the ship, some 240 units off, just
# beyond its hazard reach of 212), then the slipstream: the ship boosts
# towards it and the boost winds down on the way.
xdotool keydown --window "$GAME_WINDOW" a
sleep 1.4
xdotool keyup --window "$GAME_WINDOW" a
sleep 2
xdotool key --window "$GAME_WINDOW" z
sleep 5
screenshot "$WORK_DIR/boost-ended.png"
# All stop: from some 35 units a second the ship brakes in under four seconds.
xdotool key --window "$GAME_WINDOW" s
sleep 4

# A save, with the first NPC ship in flight put 60 units ahead of the ship:
# the pause page, "Save/Load Game" (its "Save" button bottom left), the
# "NEW SAVEGAME" row and "Save".
for try in 1 2 3; do
	xdotool key --window "$GAME_WINDOW" Escape
	screenshot_until "$SHOTS" 8 is_light_grey "$SHOTS" 30 144 && break
done
is_light_grey "$SHOTS" 30 144 || fail "no pause page"
click_at 640 288
screenshot_until "$SHOTS" 20 is_light_grey "$SHOTS" 60 684 || fail "no Save/Load Game page"
click_at 640 160
click_at 160 684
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
paused_page()
{
	is_light_grey "$SHOTS" 30 144 && ! is_light_grey "$SHOTS" 60 684
}
screenshot_until "$SHOTS" 20 paused_page || fail "not back on the pause page"

# "Resume Game" and at once the guns, before the ship ahead gets under way:
# it is hit, turns on the player, and a song of fighting starts where
# silence was. The trigger only counts in flight, so a resume that did not
# take is tried again.
for try in 1 2 3; do
	xdotool mousemove --window "$GAME_WINDOW" 640 144 click 1 keydown --window "$GAME_WINDOW" space
	sleep 3
	xdotool keyup --window "$GAME_WINDOW" space
	screenshot "$SHOTS"
	is_light_grey "$SHOTS" 30 144 || break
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
