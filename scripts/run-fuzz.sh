#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang into build-fuzz and runs each.
#   scripts/run-fuzz.sh [SECONDS]   fuzz every target for SECONDS (default 60)
#   scripts/run-fuzz.sh --check     the test step: every target replays its
#                                   seeds and saved corpus, then fuzzes a few
#                                   seconds; any crash, leak or hang fails
# VANTREL_FUZZ_TARGETS limits the run to some targets ("model wav");
# VANTREL_FUZZ_JOBS sets how many run at once (default 4).
# New corpus entries collect in build-fuzz/corpus/<target>; a crashing input
# is written to build-fuzz/artifacts/<target>/ and its log to build-fuzz/logs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
if [ "${1:-}" = "--check" ]; then
	seconds=${VANTREL_FUZZ_CHECK_SECONDS:-5}
elif [ -n "${1:-}" ]; then
	seconds=$1
fi
jobs=${VANTREL_FUZZ_JOBS:-4}

launcher=()
if command -v ccache >/dev/null; then
	launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S tests/fuzz -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DVANTREL_BUILT_ASSETS="$(pwd)/build/assets" "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"

cd build-fuzz
targets=${VANTREL_FUZZ_TARGETS:-$(ls fuzz_* | grep -v seedgen | sed 's/^fuzz_//')}
mkdir -p logs
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ALSOFT_DRIVERS=null

run_one() {
	local t=$1 seconds=$2
	mkdir -p "corpus/$t" "artifacts/$t"
	# Inputs that once failed are kept in the tree and replayed every run.
	local kept=()
	[ -d "../tests/fuzz/corpus/$t" ] && kept=("../tests/fuzz/corpus/$t")
	# Stdout (the game's own lines) is closed; libFuzzer reports on stderr.
	if ./"fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
		-print_final_stats=1 -artifact_prefix="artifacts/$t/" \
		"corpus/$t" "seeds/$t" "${kept[@]}" >"logs/$t.log" 2>&1; then
		local runs cov
		runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "logs/$t.log")
		cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "logs/$t.log" | tail -1)
		printf '%-12s ok    %10s runs  %s\n' "$t" "$runs" "$cov"
	else
		printf '%-12s FAILED, see build-fuzz/logs/%s.log and build-fuzz/artifacts/%s/\n' "$t" "$t" "$t"
		tail -n 40 "logs/$t.log"
		return 1
	fi
}
export -f run_one

echo "== Fuzz targets, $seconds s each =="
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {} '"$seconds"
