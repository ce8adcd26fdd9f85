#!/usr/bin/env bash
# Hazards and fighting music in play, heard through OpenAL Soft's wave-file
# writer with the music turned down. New Game, the ship turned to Osiwa's
# station and the slipstream key: the boost starts ("speed-up") and, once
# the ship comes within reach of the station, winds down by itself
# ("speed-down"; the speed line no longer reads the slipstream). Then a save
# with a traveller held still straight ahead of the ship, loaded, and the
# guns held from the moment the game resumes: the traveller, hit, turns on
# the player and the battle (or action) song of Osiwa starts playing.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

RECORDING="$WORK_DIR/heard.wav"
SOUNDS="$BUILD_DIR/assets/sounds"

# The seconds into the recording at which the sound file $1 was heard at
# full loudness (the player's own ship), one a line.
heard_at()
{
	"$BUILD_DIR/vantrel_soundfind" "$RECORDING" "$SOUNDS/$1" | awk '$3 > 0.3 { print $2 }'
}

# Whether the recording (even while the game still writes it) holds the
# boost heard starting and winding down after it; BOOST_HEARD tells what
# was heard.
boost_heard()
{
	local up down
	up=$(heard_at speed-up.wav | head -n 1)
	BOOST_HEARD="no speed-up heard"
	[ -n "$up" ] || return 1
	down=$(heard_at speed-down.wav | awk -v up="$up" '$1 > up { print; exit }')
	BOOST_HEARD="no speed-down heard after the speed-up at $up s"
	[ -n "$down" ] || return 1
	BOOST_HEARD="speed-up at $up s, speed-down at $down s"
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
# beyond its hazard reach of 212), as a save tells where it stands.
aim_at_station
# The slipstream: the ship boosts towards the station and the boost winds
# down by itself where the station's reach begins, within seconds of the
# game's time (more if the station has moved on while the ship turned): the
# recording so far holds the speed-up and after it the speed-down.
xdotool key --window "$GAME_WINDOW" z
since=$(frames_drawn)
start=$SECONDS
until boost_heard; do
	[ "$(game_ms_since "$since")" -lt 40000 ] && [ $((SECONDS - start)) -lt "$E2E_FLIGHT_WAIT" ] ||
		fail "the boost did not wind down by itself near the station in $(game_ms_since "$since") ms of the game's time: $BOOST_HEARD"
	sleep 1
done
step_done "the boost to wind down by itself near the station ($BOOST_HEARD)" "$start"
screenshot "$WORK_DIR/boost-ended.png"
# All stop: from some 35 units a second the ship brakes in under four
# seconds. Then half a circle again, so that the station is not in the line
# of fire.
xdotool key --window "$GAME_WINDOW" s
wait_game_seconds 4
turn_by 180

# A save, with the first NPC ship in flight held 60 units ahead of the ship
# (at rest, its controls off: on a busy machine's slow frames the guns'
# first shots come seconds of the game's time after the trigger goes down,
# and a ship left to fly on would be out of the line of fire by then),
# loaded from the same page: its row (the second, under "NEW SAVEGAME"),
# "Load", then "Cancel" back to the pause page.
save_new_slot
"$BUILD_DIR/vantrel_saveshipahead" "$SAVES/VantrelSave-1.sav" 60 || fail "no NPC ship to put ahead"
click_window 640 288
wait_for_page "$WORK_DIR/save-page.png" "the save page" 1240x40+20+664 is_save_page "$WORK_DIR/save-page.png"
click_to_change 640 300 "$WORK_DIR/save-page.png" 1240x100+20+250
click_window 480 684
wait_for_output "Loading save game from $SAVES/VantrelSave-1.sav"
grep -q "was not loaded" "$GAME_LOG" && fail "the save was refused"
click_for_page 1120 684 "$WORK_DIR/paused.png" "the pause page after loading" is_save_page is_pause_page
wait_still "$WORK_DIR/paused.png" 60x50+20+128

# Escape resumes the game and at once the trigger goes down (a key that goes
# down while the game is paused is not taken, and Escape is taken first);
# held until the ship ahead, hit, turns on the player, and a song of
# fighting starts where silence was.
xdotool key --window "$GAME_WINDOW" Escape keydown --window "$GAME_WINDOW" space
wait_for_output "ADDING COMBAT MUSIC HANDLE" "$E2E_FLIGHT_WAIT"
xdotool keyup --window "$GAME_WINDOW" space
wait_for_match "^Starting playback of .*/(battle|action)_[a-z_]+\.ogg$"
screenshot "$WORK_DIR/fighting.png"

close_window
expect_exit 0

# The whole recording: the boost heard starting and winding down after it.
boost_heard || fail "$BOOST_HEARD"
echo "PASS"
