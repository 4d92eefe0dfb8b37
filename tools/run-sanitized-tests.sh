#!/usr/bin/env bash
# The whole test suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow and the standard library's assertions included), the fuzz targets run
# for a fixed number of inputs each (ctest's fuzz.* cases), and the windowed check on that build.
# Any finding fails the run. Usage: tools/run-sanitized-tests.sh [BUILD_DIR] (default build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
# -O1 keeps the build quick on small machines and the reports exact.
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DEGGFALL_SANITIZE=ON -DEGGFALL_FUZZ=ON -DEGGFALL_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
# Leaks are checked; only the one known leak of a system library is suppressed, by name.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if [ -x .ci/windowed_check.sh ]; then
  # The GL driver is unloaded before the leak check runs, and what it still held would then
  # read as leaked: loaded from the start, it stays until the end and its memory is seen.
  driver=""
  for f in /usr/lib/*/dri/swrast_dri.so; do [ -e "$f" ] && driver=$f; done
  EGGFALL_GAME_PRELOAD="$driver" .ci/windowed_check.sh "$PWD/$build"
fi
