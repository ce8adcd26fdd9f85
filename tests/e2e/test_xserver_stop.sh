#!/usr/bin/env bash
# scripts/with-xvfb.sh stops its X server even when the server misses the stop
# request: Xvfb looks for a TERM just before it sleeps, and one that lands
# between the look and the sleep waits for its screen saver's timer, ten
# minutes on. Here a stand-in runs the real server and lets TERMs go by as
# that race does, waking on its own only at a shortened saver time; the
# script must stop the server well before that, and leave nothing behind.
set -u

REPO=$(cd "$(dirname "$0")/../.." && pwd)
WORK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-xstop-XXXXXX")
trap 'rm -rf "$WORK_DIR"' EXIT
SAVER=60
LIMIT=30

fail()
{
	echo "FAIL: $*"
	exit 1
}

REAL_XVFB=$(command -v Xvfb) || fail "no Xvfb on the PATH"
mkdir -p "$WORK_DIR/bin"
cat >"$WORK_DIR/bin/Xvfb" <<'EOF'
#!/usr/bin/env bash
# The real server as a child that dies with this stand-in (a KILL of the
# stand-in is a KILL of the server); the first $LOSE TERMs are lost.
setpriv --pdeathsig KILL "$REAL_XVFB" "$@" &
child=$!
echo "$child" >"$SERVER_PID_FILE"
lost=0
stop() { kill "$child"; wait "$child"; exit 0; }
trap 'lost=$((lost + 1)); [ "$lost" -le "$LOSE" ] || stop' TERM
end=$((SECONDS + SAVER))
while [ "$SECONDS" -lt "$end" ] && kill -0 "$child" 2>/dev/null; do
	sleep 0.2
done
stop
EOF
chmod +x "$WORK_DIR/bin/Xvfb"

# Each case: how many TERMs the server misses, and the command's status.
while read -r lose status; do
	export REAL_XVFB SAVER LOSE=$lose SERVER_PID_FILE="$WORK_DIR/server.pid"
	rm -f "$SERVER_PID_FILE" "$WORK_DIR/display" "$WORK_DIR/socket"
	start=$SECONDS
	PATH="$WORK_DIR/bin:$PATH" "$REPO/scripts/with-xvfb.sh" \
		sh -c 'echo "$DISPLAY" >"$1"; stat -c "%i %.9Z" "/tmp/.X11-unix/X${DISPLAY#:}" >"$2"; exit "$3"' \
		sh "$WORK_DIR/display" "$WORK_DIR/socket" "$status"
	got=$?
	took=$((SECONDS - start))
	[ "$got" -eq "$status" ] || fail "missing $lose TERMs: the command's status came back as $got, not $status"
	[ "$took" -lt "$LIMIT" ] || fail "missing $lose TERMs: the server was stopped only after $took s"
	server=$(cat "$SERVER_PID_FILE")
	number=$(tr -dc '0-9' <"$WORK_DIR/display")
	[ -n "$number" ] || fail "missing $lose TERMs: the command saw no display"
	[ -s "$WORK_DIR/socket" ] || fail "missing $lose TERMs: the command saw no socket of display :$number"
	# A killed stand-in takes its server with it a moment later.
	for i in $(seq 1 50); do
		kill -0 "$server" 2>/dev/null || break
		sleep 0.1
	done
	! kill -0 "$server" 2>/dev/null || fail "missing $lose TERMs: the server (pid $server) still runs"
	# Tests run side by side, and another server may have taken the display
	# number since: what counts is whether this server's own lock file (the
	# one naming it) and socket (the file seen while it ran) are still there.
	[ "$(cat "/tmp/.X${number}-lock" 2>/dev/null | tr -dc '0-9')" != "$server" ] ||
		fail "missing $lose TERMs: the lock file of display :$number was left behind"
	[ "$(stat -c '%i %.9Z' "/tmp/.X11-unix/X${number}" 2>/dev/null)" != "$(cat "$WORK_DIR/socket")" ] ||
		fail "missing $lose TERMs: the socket of display :$number was left behind"
	echo "missing $lose TERMs: stopped in $took s"
done <<'CASES'
0 0
1 3
1000 0
CASES
echo "PASS"
