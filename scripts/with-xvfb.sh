#!/usr/bin/env bash
# Runs a command inside a private Xvfb server with Mesa's software OpenGL:
#   scripts/with-xvfb.sh COMMAND [ARGS...]
# The server picks a free display number itself (-displayfd), so any number of
# these can start at the same moment without two commands sharing a display.
# The server is stopped afterwards; the command's exit status is passed on.
set -u

SCREEN="${VANTREL_XVFB_SCREEN:-1600x1000x24}"
display=""
server_pid=""
number_file=$(mktemp "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")

stop_server()
{
	if [ -n "$server_pid" ]; then
		kill "$server_pid" 2>/dev/null
		wait "$server_pid" 2>/dev/null
	fi
	rm -f "$number_file"
}
trap stop_server EXIT

for attempt in 1 2 3; do
	: >"$number_file"
	Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
	server_pid=$!
	# Xvfb writes its display number once it accepts connections.
	for i in $(seq 1 400); do
		number=$(tr -dc '0-9' <"$number_file")
		if [ -n "$number" ] && xdpyinfo -display ":${number}" >/dev/null 2>&1; then
			display=":${number}"
			break
		fi
		kill -0 "$server_pid" 2>/dev/null || break
		sleep 0.05
	done
	[ -n "$display" ] && break
	kill "$server_pid" 2>/dev/null
	wait "$server_pid" 2>/dev/null
	server_pid=""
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
