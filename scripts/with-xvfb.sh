#!/usr/bin/env bash
# Runs a command inside a private Xvfb server with Mesa's software OpenGL:
#   scripts/with-xvfb.sh COMMAND [ARGS...]
# The server picks a free display number itself (-displayfd), so any number of
# these can start at the same moment without two commands sharing a display.
# The server is stopped afterwards; the command's exit status is passed on.
set -u

SCREEN="${VANTREL_XVFB_SCREEN:-1600x1000x24}"
display=""
number=""
server_pid=""
socket_id=""
number_file=$(mktemp "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")

# Stops the server and forgets it. The server looks for a stop request just
# before it goes to sleep, so a TERM that lands between that look and the
# sleep waits for the server's next timer: the screen saver's, ten minutes
# after it started (a GL test that takes seconds once took 601 s that way).
# So the TERM is sent again each second until the server has gone; after ten
# seconds it is killed, and its lock file and socket are removed.
stop_server()
{
	local start=$SECONDS asked=$SECONDS
	[ -n "$server_pid" ] || return 0
	kill "$server_pid" 2>/dev/null
	while kill -0 "$server_pid" 2>/dev/null && [ $((SECONDS - start)) -lt 10 ]; do
		sleep 0.1
		if [ "$SECONDS" -gt "$asked" ]; then
			kill "$server_pid" 2>/dev/null
			asked=$SECONDS
		fi
	done
	if kill -0 "$server_pid" 2>/dev/null; then
		kill -KILL "$server_pid" 2>/dev/null
		wait "$server_pid" 2>/dev/null
		remove_stale_display
	fi
	wait "$server_pid" 2>/dev/null
	server_pid=""
}
# A killed server leaves its lock file and socket behind. The lock goes once
# the process it names has gone, unless another server has taken the display
# number meanwhile (its lock names it); the socket goes if it is still the
# one seen when the server came up (or, from a server that never came up,
# with its lock).
remove_stale_display()
{
	local lock="/tmp/.X${number}-lock" socket="/tmp/.X11-unix/X${number}" owner i
	[ -n "$number" ] || return 0
	owner=$(cat "$lock" 2>/dev/null | tr -dc '0-9')
	for i in $(seq 1 20); do
		[ -n "$owner" ] && kill -0 "$owner" 2>/dev/null || break
		sleep 0.1
	done
	if [ -n "$owner" ] && ! kill -0 "$owner" 2>/dev/null && [ "$(cat "$lock" 2>/dev/null | tr -dc '0-9')" = "$owner" ]; then
		rm -f "$lock"
		[ -n "$socket_id" ] || rm -f "$socket"
	fi
	if [ -n "$socket_id" ] && [ "$(stat -c '%i %.9Z' "$socket" 2>/dev/null)" = "$socket_id" ]; then
		rm -f "$socket"
	fi
}
trap 'stop_server; rm -f "$number_file"' EXIT

for attempt in 1 2 3; do
	: >"$number_file"
	number=""
	Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
	server_pid=$!
	# Xvfb writes its display number once it accepts connections.
	for i in $(seq 1 400); do
		number=$(tr -dc '0-9' <"$number_file")
		if [ -n "$number" ] && xdpyinfo -display ":${number}" >/dev/null 2>&1; then
			display=":${number}"
			socket_id=$(stat -c '%i %.9Z' "/tmp/.X11-unix/X${number}" 2>/dev/null)
			break
		fi
		kill -0 "$server_pid" 2>/dev/null || break
		sleep 0.05
	done
	[ -n "$display" ] && break
	stop_server
done

if [ -z "$display" ]; then
	echo "with-xvfb: could not start an X server" >&2
	exit 1
fi

export DISPLAY="$display"
export LIBGL_ALWAYS_SOFTWARE=1
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
"$@"
exit $?
