#!/usr/bin/env bash
# Builds the game in Release and packs it as build-release/eggfall_<version>_<arch>.deb,
# then checks the package (tools/check-package.sh). Install it with
#   sudo apt install ./build-release/eggfall_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DEGGFALL_TESTS=OFF -DEGGFALL_BENCH=OFF
cmake --build build-release -j "${JOBS:-$(nproc)}"
tools/check-package.sh "$PWD/build-release" "$PWD/build-release"
ls build-release/eggfall_*.deb
