# lib.sh: shared steps of the end-to-end tests, sourced by every test_*.sh.
# Each test runs the real game under its own Xvfb server with a fresh user
# folder, drives it with xdotool and checks what it prints, writes and shows.
#
#   source "$(dirname "$0")/lib.sh"; e2e_init "$@"
#   start_game; wait_for_output "Scale = 1"; ...; close_game

set -u

e2e_init()
{
	BUILD_DIR=$(cd "$1" && pwd)
	# Re-run this script inside a private X server.
	if [ -z "${VANTREL_E2E_INNER:-}" ]; then
		exec "$(dirname "${BASH_SOURCE[0]}")/../../scripts/with-xvfb.sh" env VANTREL_E2E_INNER=1 bash "$0" "$@"
	fi
	WORK_DIR=$(mktemp -d /tmp/vantrel-e2e-XXXXXX)
	export XDG_CONFIG_HOME="$WORK_DIR/config"
	mkdir -p "$XDG_CONFIG_HOME"
	GAME_LOG="$WORK_DIR/game.log"
	GAME_PID=""
	trap e2e_cleanup EXIT
}

e2e_cleanup()
{
	if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
		kill -9 "$GAME_PID" 2>/dev/null
	fi
	if [ -n "${KEEP_E2E_DIR:-}" ]; then
		echo "kept $WORK_DIR"
	else
		rm -rf "$WORK_DIR"
	fi
}

fail()
{
	echo "FAIL: $*"
	echo "---- game output ----"
	cat "$GAME_LOG" 2>/dev/null
	exit 1
}

# Starts the game in the background; its output goes to $GAME_LOG.
start_game()
{
	: >"$GAME_LOG"
	"$BUILD_DIR/vantrel" >>"$GAME_LOG" 2>&1 &
	GAME_PID=$!
	GAME_WINDOW=""
	local i
	for i in $(seq 1 600); do
		GAME_WINDOW=$(xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null | head -n 1)
		[ -n "$GAME_WINDOW" ] && return 0
		kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before its window opened"
		sleep 0.1
	done
	fail "no window titled Vantrel appeared"
}

# Waits until the game's output holds a line equal to $1 (default 60 s).
wait_for_output()
{
	local line="$1" timeout="${2:-60}" i
	for i in $(seq 1 $((timeout * 10))); do
		grep -qxF -- "$line" "$GAME_LOG" && return 0
		sleep 0.1
	done
	fail "the game never printed '$line'"
}

# Fails unless the game's output holds a line equal to $1.
expect_output()
{
	grep -qxF -- "$1" "$GAME_LOG" || fail "expected the line '$1'"
}

expect_no_output()
{
	if grep -qxF -- "$1" "$GAME_LOG"; then fail "did not expect the line '$1'"; fi
}

# Window size as "WIDTHxHEIGHT".
window_size()
{
	xwininfo -id "$GAME_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Saves a PNG of the game window to $1.
screenshot()
{
	import -window "$GAME_WINDOW" "$1" || fail "screenshot failed"
}

# Takes screenshots into $1 until the command $3... succeeds on it or $2
# seconds pass; returns the command's last status. A loaded machine may take a
# while to draw the first frames, so tests wait for what they look for.
screenshot_until()
{
	local shot="$1" timeout="$2" i
	shift 2
	for i in $(seq 1 $((timeout * 4))); do
		screenshot "$shot"
		"$@" && return 0
		sleep 0.25
	done
	"$@"
}

# The colour of one pixel of a screenshot as "r,g,b" (0-255).
pixel_at()
{
	convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Asks the window to close, as a window manager's close button does.
close_window()
{
	"$BUILD_DIR/vantrel_xclose" "$GAME_WINDOW"
}

# Waits for the game to end; fails unless it ends with status $1 (default 0).
expect_exit()
{
	local want="${1:-0}" i status
	for i in $(seq 1 200); do
		if ! kill -0 "$GAME_PID" 2>/dev/null; then
			wait "$GAME_PID"
			status=$?
			GAME_PID=""
			[ "$status" -eq "$want" ] || fail "the game exited with $status, expected $want"
			return 0
		fi
		sleep 0.1
	done
	fail "the game did not exit"
}
