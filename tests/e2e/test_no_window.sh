#!/usr/bin/env bash
# Without any display that offers OpenGL the game says that its window could
# not be opened and ends with status 1 instead of crashing.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

status=0
env -u DISPLAY SDL_VIDEODRIVER=dummy timeout 60 "$BUILD_DIR/vantrel" >"$GAME_LOG" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the game ended with status $status, expected 1"
grep -q "^SDL_SetVideoMode failed: " "$GAME_LOG" || fail "no line about the failed video mode"
expect_output "Could not open the game window; quitting."
echo "PASS"
