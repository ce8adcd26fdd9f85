#!/usr/bin/env bash
# The frame rate in flight on Mesa's software renderer, measured the way a
# player gets it: RUNS runs of the game's own start-up, a new game and the
# main loop for SECONDS seconds each, every run under its own Xvfb server.
# Prints each run's frames per second, median and main-thread time per frame
# beside the load average at its start, then the median of the run medians.
# Builds a Release build into build-release first. Not part of `make test`;
# the figures depend on how busy the machine is.
#   scripts/flight-fps.sh [RUNS [SECONDS]]
set -u

cd "$(dirname "$0")/.." || exit 1
RUNS="${1:-10}"
SECONDS_PER_RUN="${2:-10}"
BUILD=build-release

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF >/dev/null || exit 1
cmake --build "$BUILD" -j"$(nproc)" --target vantrel_flight_fps >/dev/null || exit 1

medians=()
for run in $(seq 1 "$RUNS"); do
	load=$(cut -d' ' -f1-3 /proc/loadavg)
	out=$(cd "$BUILD" && ../scripts/with-xvfb.sh ./vantrel_flight_fps "$SECONDS_PER_RUN") || {
		echo "run $run failed: $out"
		exit 1
	}
	median=$(sed -n 's/^median fps \([0-9.]*\),.*/\1/p' <<<"$out")
	medians+=("$median")
	echo "run $run (load $load): $(tr '\n' ' ' <<<"$out")"
done
printf '%s\n' "${medians[@]}" | sort -n | awk -v runs="$RUNS" '
	{ m[NR] = $1; if ($1 < 55) low++ }
	END {
		mid = (NR % 2) ? m[(NR + 1) / 2] : (m[NR / 2] + m[NR / 2 + 1]) / 2
		printf "median of the %d run medians: %.1f fps; lowest %.1f; runs under 55 fps: %d\n", runs, mid, m[1], low
	}'
