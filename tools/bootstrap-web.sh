#!/usr/bin/env bash
# Installs what the browser build and its test need: Debian's emscripten and chromium, node and
# npm (Debian's npm, which brings its nodejs, when either command is missing), and
# playwright-core from npm at the version tests/web/package-lock.json records. Does nothing
# when they are all there already. Called by tools/bootstrap.sh --web.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib/apt.sh

mapfile -t missing < <(missing_packages emscripten chromium webp pngquant fonttools python3-brotli)
# By the commands, not the package: a node installed from outside Debian has its own npm and
# conflicts with Debian's npm package.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_install "${missing[@]}"
fi

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "bootstrap-web: node and npm are needed for the browser test and could not be installed" >&2
  exit 1
fi
# The test driver, exactly as locked; reinstalled only when the installed one differs.
want=$(node -p 'require("./tests/web/package-lock.json").packages["node_modules/playwright-core"].version')
have=$(node -p 'try { require("./tests/web/node_modules/playwright-core/package.json").version } catch { "" }')
if [ "$want" != "$have" ]; then
  echo "Installing playwright-core $want for the browser test"
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
