#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit, GL and end-to-end tests of a
# normal build, then the unit and GL tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and last every fuzz target over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=$(nproc)
./scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j"$JOBS"

status=0
echo "== Tests =="
(cd build && ../scripts/with-xvfb.sh ctest --output-on-failure -j"$JOBS" --timeout 600 -LE e2e) || status=1

# Each end-to-end test runs the whole game on Mesa's software renderer, a
# core's worth of drawing or more: eight of them beside the other tests
# drew so few frames that a thrust moved the ship nowhere. Half the cores'
# worth at a time, once the other tests are done.
echo "== End-to-end tests =="
E2E_JOBS=$(( JOBS > 1 ? JOBS / 2 : 1 ))
(cd build && ../scripts/with-xvfb.sh ctest --output-on-failure -j"$E2E_JOBS" -L e2e) || status=1

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
# intercept_tls_get_addr=0: with the sanitizer following every thread's
# dynamic TLS, the leak check's own tracer crashed at exit after some tests
# had passed ("Tracer caught signal 11"), the same test every time in some
# builds; with the interception off the check runs clean.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's software renderer draws on the calling thread, so none of its
# worker threads is still running when LeakSanitizer stops the world at exit.
# Each test runs once: a failure here is a finding.
export LP_NUM_THREADS=0
(cd build-asan && ../scripts/with-xvfb.sh ctest --output-on-failure -j"$JOBS" --timeout 900 -L "unit|gl") || status=1

echo "== Fuzz targets over their corpus =="
./scripts/run-fuzz.sh --check || status=1

exit $status
