#!/usr/bin/env bash
# A start loads every station type from stations.txt and the asteroid rock:
# one "Station has %i faces!" and one "Loaded rotation speed: 1 points." per
# type, and no missing model, texture or image.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

types=$(grep -c . "$BUILD_DIR/assets/systemdata/stations.txt")
[ "$types" -ge 4 ] || fail "stations.txt lists $types types"
start_game
# The station types load before the player's ship is made.
wait_for_output "Max Shields = 100" "$E2E_START_WAIT"
[ "$(grep -c '^Station has [0-9]* faces!$' "$GAME_LOG")" -eq "$types" ] || fail "not one face count per station type"
[ "$(grep -cxF 'Loaded rotation speed: 1 points.' "$GAME_LOG")" -eq "$types" ] || fail "not one spin per station type"
if grep -q "Could not open" "$GAME_LOG"; then fail "a file could not be opened"; fi
expect_no_output "Error loading foe model."
close_window
expect_exit 0
echo "PASS"
