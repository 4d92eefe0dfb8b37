#!/usr/bin/env bash
# Builds Eggfall with its tests and runs them all: the unit and replay tests, then a real
# windowed start under a virtual display; then the same again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, with short runs of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
tools/check-sdl-confined.sh
tools/check-layers.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests -j "$(nproc)"
ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
if [ -x .ci/windowed_check.sh ]; then
  .ci/windowed_check.sh "$PWD/build-tests"
fi
tools/run-sanitized-tests.sh
