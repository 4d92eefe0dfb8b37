#!/usr/bin/env bash
# Installs the Debian packages Eggfall needs to build, test, run and package. Does nothing when
# they are all there already. With --web, also what the browser build and its test need
# (tools/bootstrap-web.sh). Waits for another apt run to finish rather than failing on its lock.
set -euo pipefail
here=$(dirname "$0")
. "$here/lib/apt.sh"
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  build-essential cmake pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libsimpleini-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-bin fonts-dejavu-core vorbis-tools libstb-dev
  xvfb xauth
  python3 x11-utils desktop-file-utils appstream
  # The Debian package: CPack's library dependencies (dpkg-shlibdeps, file), its check
  # (lintian), and the install try's start from the desktop entry (gio).
  dpkg-dev file lintian libglib2.0-bin
  clang libclang-rt-14-dev llvm-14 clang-format
)

mapfile -t missing < <(missing_packages "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_install "${missing[@]}"
fi
if [ "$web" -eq 1 ]; then
  "$here/bootstrap-web.sh"
fi
