#!/usr/bin/env bash
# Builds Eggfall and plays its balance report: every level, a perfect and a human-like
# autoplayer, into ./balance (balance.csv, balance-runs.csv, balance.png). Extra arguments go to
# `eggfall --balance` (--balance-levels A-B, --balance-seeds N, --jobs N, --balance-out DIR,
# --autoplay-skill R,W, --seed N).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target eggfall
exec ./build/eggfall --balance "$@"
