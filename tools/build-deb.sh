#!/usr/bin/env bash
# Builds the game in Release and packs it as build-release/eggfall_<version>_<arch>.deb and
# build-release/eggfall-data_<version>_all.deb (its pictures, sounds and fonts), then checks
# both (tools/check-package.sh, lintian included). Install them with
#   sudo apt install ./build-release/eggfall*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DEGGFALL_TESTS=OFF -DEGGFALL_BENCH=OFF
cmake --build build-release -j "${JOBS:-$(nproc)}"
tools/check-package.sh "$PWD/build-release" "$PWD/build-release"
ls build-release/eggfall*.deb
