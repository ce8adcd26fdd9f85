#!/usr/bin/env bash
# Runs a command inside a private Xvfb server with Mesa's software OpenGL:
#   scripts/with-xvfb.sh COMMAND [ARGS...]
# Picks a free display number, waits until the server answers, and stops it
# afterwards. The command's exit status is passed on.
set -u

SCREEN="${VANTREL_XVFB_SCREEN:-1600x1000x24}"
display=""
server_pid=""

stop_server()
{
	if [ -n "$server_pid" ]; then
		kill "$server_pid" 2>/dev/null
		wait "$server_pid" 2>/dev/null
	fi
}
trap stop_server EXIT

for attempt in $(seq 1 20); do
	number=$(( (RANDOM % 400) + 100 ))
	[ -e "/tmp/.X${number}-lock" ] && continue
	[ -e "/tmp/.X11-unix/X${number}" ] && continue
	Xvfb ":${number}" -screen 0 "$SCREEN" -nolisten tcp -noreset >/dev/null 2>&1 &
	server_pid=$!
	for i in $(seq 1 100); do
		if xdpyinfo -display ":${number}" >/dev/null 2>&1; then
			display=":${number}"
			break
		fi
		kill -0 "$server_pid" 2>/dev/null || break
		sleep 0.05
	done
	[ -n "$display" ] && break
	stop_server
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
status=$?
exit $status
