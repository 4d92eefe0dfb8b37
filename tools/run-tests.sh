#!/usr/bin/env bash
# Builds Eggfall with its tests and runs them all: the unit and replay tests, the browser
# build in chromium, a real windowed start under a virtual display, the installed game and its
# Debian package; then the same tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, with short runs of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh --web
tools/check-sdl-confined.sh
tools/check-layers.sh
tools/check-format.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests -j "$(nproc)"
ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
tools/build-web.sh --no-bootstrap
tools/test-web.sh
if [ -x .ci/windowed_check.sh ]; then
  .ci/windowed_check.sh "$PWD/build-tests"
fi
# The same build, installed into a temporary prefix and packaged as a .deb (a few seconds).
tools/check-install.sh "$PWD/build-tests"
tools/check-package.sh "$PWD/build-tests"
tools/run-sanitized-tests.sh
