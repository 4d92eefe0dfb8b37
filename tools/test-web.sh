#!/usr/bin/env bash
# Runs the browser test (tests/web/) against build-web/ in Debian's chromium. Build the page
# first with tools/build-web.sh. Fails, saying why, when chromium or playwright-core is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -d tests/web/node_modules/playwright-core ]; then
  echo "test-web: playwright-core is not installed; run tools/bootstrap.sh --web" >&2
  exit 1
fi
if [ ! -f build-web/index.html ]; then
  echo "test-web: build-web/index.html is missing; run tools/build-web.sh" >&2
  exit 1
fi
cd tests/web
exec node --test --test-reporter=tap serve.test.mjs game.test.mjs
