#!/usr/bin/env bash
# A first start generates the galaxy and writes "starmap.dat" in the user
# folder; a second start reads that cache and generates nothing.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

CACHE="$XDG_CONFIG_HOME/Vantrel/starmap.dat"

start_game
wait_for_output "Done building Octree!" "$E2E_START_WAIT"
expect_output "Computing system safety ratings..."
expect_output "Computing density for star 19999"
[ -s "$CACHE" ] || fail "no galaxy cache after the first start"
[ ! -e "$CACHE.tmp" ] || fail "a temporary cache file was left behind"
# Version 0 and 20000 stars, little-endian.
[ "$(head -c 8 "$CACHE" | od -An -tx1 | tr -d ' \n')" = "00000000204e0000" ] || fail "unexpected cache header"
FIRST_SUM=$(md5sum <"$CACHE")
close_window
expect_exit 0

start_game
wait_for_output "Done building Octree!" "$E2E_START_WAIT"
expect_no_output "Map file does not exist, creating."
expect_no_output "Computing system safety ratings..."
if grep -q "^Computing density for star" "$GAME_LOG"; then fail "the second start generated the galaxy again"; fi
[ "$(md5sum <"$CACHE")" = "$FIRST_SUM" ] || fail "the second start changed the cache"
close_window
expect_exit 0
echo "PASS"
