#!/usr/bin/env bash
# Game code reaches the outside world only through platform/api.hpp: SDL may appear in
# platform/sdl/ and in the tests and benchmarks of that backend, nowhere else.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rnE '#\s*include\s*[<"]SDL' --include='*.hpp' --include='*.cpp' --include='*.h' --include='*.inl' --include='*.ipp' \
         --include='*.cc' --include='*.cxx' --include='*.hh' --include='*.c' \
         app core data play items meta ads ui platform/headless bench tests 2>/dev/null \
       | grep -vE '^(tests|bench)/sdl_[^/]*\.cpp:' || true)
if [ -n "$hits" ]; then
  echo "SDL is included outside platform/sdl/:"
  echo "$hits"
  exit 1
fi
echo "SDL stays inside platform/sdl/."
