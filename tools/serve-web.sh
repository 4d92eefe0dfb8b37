#!/usr/bin/env bash
# Serves the browser build (build-web/) on http://127.0.0.1:8080/ or the port given.
set -euo pipefail
cd "$(dirname "$0")/.."
exec node tools/serve-web.mjs build-web "${1:-8080}"
