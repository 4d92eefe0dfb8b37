#!/usr/bin/env bash
# Installs what the browser build and its test need: Debian's emscripten and chromium, and
# playwright-core from npm at the version tests/web/package-lock.json records. Does nothing
# when they are all there already. Called by tools/bootstrap.sh --web.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium webp pngquant fonttools python3-brotli)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "bootstrap-web: node and npm are needed for the browser test and are not installed" >&2
  exit 1
fi
# The test driver, exactly as locked; reinstalled only when the installed one differs.
want=$(node -p 'require("./tests/web/package-lock.json").packages["node_modules/playwright-core"].version')
have=$(node -p 'try { require("./tests/web/node_modules/playwright-core/package.json").version } catch { "" }')
if [ "$want" != "$have" ]; then
  echo "Installing playwright-core $want for the browser test"
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
