#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it without installing it: its name and
# version, that it declares a package for every library the binary loads and for the fonts,
# that it holds exactly what `cmake --install` puts in place (under /usr, owned by root), and
# that the unpacked binary runs from it.
# Usage: tools/check-package.sh BUILD_DIR [OUT_DIR]   (OUT_DIR keeps the .deb; default: thrown away)
set -u
BUILD=$(cd "${1:?usage: check-package.sh BUILD_DIR [OUT_DIR]}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
PNG="python3 $HERE/lib/pngtool.py"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/eggfall-package.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
OUT=${2:-$WORK/out}
mkdir -p "$OUT"

fails=0
pass() { echo "package check: $*"; }
fail() { echo "package check: FAILED: $*" >&2; fails=$((fails + 1)); }

VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
ARCH=$(dpkg --print-architecture)
DEB="$OUT/eggfall_${VERSION}_$ARCH.deb"
rm -f "$DEB"
if ! cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log" >&2
  fail "cpack"
  exit 1
fi
mv "$WORK/cpack/eggfall_${VERSION}_$ARCH.deb" "$DEB" 2>/dev/null || {
  ls "$WORK/cpack" >&2
  fail "cpack made no eggfall_${VERSION}_$ARCH.deb"
  exit 1
}
pass "built $(basename "$DEB")"

# ---- Control fields -----------------------------------------------------------------------
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = eggfall ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "Version is '$(field Version)', the project is $VERSION"
[ "$(field Architecture)" = "$ARCH" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
DEPENDS=$(field Depends)
# Package names alone, one a line.
tr ',' '\n' <<<"$DEPENDS" | sed 's/^ *//; s/ .*//' | grep -v '^$' | sort -u >"$WORK/depends"
declared() { grep -qx "$1" "$WORK/depends"; }

# Every library the binary and its SDL module load comes from a declared package.
before=$fails
dpkg-deb -x "$DEB" "$WORK/root"
BIN="$WORK/root/usr/bin/eggfall"
MODULE=$(find "$WORK/root/usr/lib" -name eggfall-sdl.so 2>/dev/null | head -1)
[ -n "$MODULE" ] || fail "the package holds no SDL module (eggfall-sdl.so)"
owner_of() {  # the package holding a file, by the path given or the one its links lead to
  dpkg -S "$1" 2>/dev/null | head -1 | cut -d: -f1 | grep . || dpkg -S "$(readlink -f "$1")" 2>/dev/null | head -1 | cut -d: -f1
}
for elf in "$BIN" $MODULE; do
  needed=$(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || fail "readelf found no libraries $(basename "$elf") needs"
  ldd "$elf" >"$WORK/ldd" 2>&1 || { cat "$WORK/ldd" >&2; fail "ldd cannot resolve the libraries of $(basename "$elf")"; }
  for lib in $needed; do
    path=$(awk -v l="$lib" '$1 == l && $2 == "=>" { print $3; exit }' "$WORK/ldd")
    owner=$( [ -n "$path" ] && owner_of "$path")
    if [ -z "$owner" ]; then
      fail "no installed package provides $lib"
    elif ! declared "$owner"; then
      fail "$lib ($(basename "$elf")) comes from $owner, which the package does not depend on (Depends: $DEPENDS)"
    fi
  done
done
# A headless run needs none of SDL: the binary itself must not link it.
readelf -d "$BIN" | grep -q 'NEEDED.*libSDL' && fail "the binary links SDL; only its module should"
for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 fonts-dejavu-core; do
  declared "$p" || fail "Depends lacks $p: $DEPENDS"
done
[ $fails -eq $before ] && pass "Depends names the package of every library the binary and its module load, and the fonts: $DEPENDS"

# ---- Contents: what cmake --install puts in place, under /usr, owned by root ---------------
dpkg-deb -c "$DEB" >"$WORK/contents"
awk '$1 !~ /^d/ { print $6 }' "$WORK/contents" | sed 's#^\./usr/##' | sort >"$WORK/deb-files"
cmake --install "$BUILD" --prefix "$WORK/plain" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; fail "cmake --install"; }
(cd "$WORK/plain" && find . ! -type d | sed 's#^\./##' | sort) >"$WORK/install-files"
if diff "$WORK/install-files" "$WORK/deb-files" >"$WORK/contents.diff"; then
  pass "the package holds the $(wc -l <"$WORK/deb-files") files of the install tree"
else
  cat "$WORK/contents.diff" >&2
  fail "the package's files differ from the install tree's"
fi
awk '{ print $6 }' "$WORK/contents" | grep -v '^\./usr/' | grep -vx '\./' >"$WORK/outside" &&
  fail "files outside /usr: $(cat "$WORK/outside")"
awk '$2 != "root/root"' "$WORK/contents" | grep . >"$WORK/owners" && fail "not owned by root: $(cat "$WORK/owners")"
for size in 48 64 128 256 512; do
  grep -qE "\./usr/share/icons/hicolor/${size}x$size/apps/[^/]+\.png$" "$WORK/contents" || fail "no ${size}px icon"
done
grep -q '\./usr/share/applications/.*\.desktop$' "$WORK/contents" || fail "no desktop entry"
grep -q '\./usr/share/metainfo/.*\.metainfo\.xml$' "$WORK/contents" || fail "no metadata"
# The fonts are links into the declared font package, not copies of it.
before=$fails
for font in "$WORK"/root/usr/share/eggfall/fonts/*; do
  target=$(readlink "$font")
  if [ -z "$target" ]; then
    fail "$(basename "$font") is a copy, not a link to the font package"
  elif [ "$(dpkg -S "$target" 2>/dev/null | cut -d: -f1)" != fonts-dejavu-core ]; then
    fail "$(basename "$font") links to $target, which fonts-dejavu-core does not hold"
  fi
done
[ $fails -eq $before ] && pass "the fonts are links into fonts-dejavu-core"

# ---- The unpacked binary runs from the package's tree --------------------------------------
got=$("$BIN" --version)
[ "$got" = "eggfall $VERSION" ] || fail "the packaged binary says '$got'"
printf 'frames 60\nscreenshot %s\nquit\n' "$WORK/shot.png" |
  "$BIN" --headless --seed 2 --save-dir "$WORK/save" >/dev/null 2>"$WORK/run.log"
if [ -s "$WORK/shot.png" ] && ! grep -qE "screenshot failed|missing or unreadable" "$WORK/run.log" &&
   $PNG picture "$WORK/shot.png" >/dev/null; then
  pass "the unpacked binary runs and draws the title screen from the package's assets"
else
  cat "$WORK/run.log" >&2
  fail "the unpacked binary did not draw the title screen"
fi

[ $fails -eq 0 ] && pass "all passed"
[ $fails -eq 0 ]
