#!/usr/bin/env bash
# Installs the Debian packages Eggfall needs to build, test and run. Does nothing when they
# are all there already. With --web, also what the browser build and its test need
# (tools/bootstrap-web.sh).
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  build-essential cmake pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libsimpleini-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-bin fonts-dejavu-core vorbis-tools libstb-dev
  xvfb xauth
  python3 x11-utils desktop-file-utils appstream dpkg-dev
  clang libclang-rt-14-dev llvm-14 clang-format
)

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
if [ "$web" -eq 1 ]; then
  "$(dirname "$0")/bootstrap-web.sh"
fi
