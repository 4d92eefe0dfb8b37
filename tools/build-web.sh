#!/usr/bin/env bash
# Builds the browser build into build-web/: index.html, eggfall.js, eggfall.wasm, the built
# assets, the manifest, the icons and the offline worker. The build tree is build-web/cmake/.
# Usage: tools/build-web.sh [--no-bootstrap]
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = "--no-bootstrap" ] || tools/bootstrap.sh --web
if ! command -v emcmake >/dev/null; then
  echo "build-web: emscripten (emcmake) is not installed; run tools/bootstrap.sh --web" >&2
  exit 1
fi
# Debian's emscripten finds its JavaScript parser among the system's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
out="$PWD/build-web"
jobs=${EGGFALL_JOBS:-$(nproc)}
emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DEGGFALL_WEB_OUT="$out" >/dev/null
cmake --build build-web/cmake --target eggfall_web_site -j "$jobs"
echo "build-web: the page is in $out (serve it with tools/serve-web.sh)"
