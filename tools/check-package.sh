#!/usr/bin/env bash
# Builds the Debian packages from a built tree and checks them without installing them:
# eggfall (the binary, the desktop files, the manual page) and eggfall-data (architecture
# "all": the pictures, sounds and font links). Their names, versions and sections; that the
# game depends on its data of exactly its version and on a package for every library the
# binary loads, and the data on the fonts; that each holds exactly what
# `cmake --install --prefix /usr` puts in place for its component (Debian's layout for games:
# /usr/games, /usr/share/games/eggfall), owned by root, with its copyright file and changelog;
# that the font links are relative and land in fonts-dejavu-core; that the unpacked binary runs
# from them; and that lintian finds no error and no warning in them.
# Usage: tools/check-package.sh BUILD_DIR [OUT_DIR]   (OUT_DIR keeps the .debs; default: thrown away)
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
[ -n "$VERSION" ] || { fail "$BUILD is not a configured build"; exit 1; }
ARCH=$(dpkg --print-architecture)
GAME_DEB="$OUT/eggfall_${VERSION}_$ARCH.deb"
DATA_DEB="$OUT/eggfall-data_${VERSION}_all.deb"
rm -f "$GAME_DEB" "$DATA_DEB"
if ! cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log" >&2
  command -v file >/dev/null || echo "package check: the 'file' program is missing (run tools/bootstrap.sh)" >&2
  fail "cpack"
  exit 1
fi
for deb in "$GAME_DEB" "$DATA_DEB"; do
  mv "$WORK/cpack/$(basename "$deb")" "$deb" 2>/dev/null || {
    ls "$WORK/cpack" >&2
    fail "cpack made no $(basename "$deb")"
    exit 1
  }
done
pass "built $(basename "$GAME_DEB") and $(basename "$DATA_DEB")"

# ---- Control fields -----------------------------------------------------------------------
field() { dpkg-deb -f "$1" "$2"; }
check_fields() {  # DEB PACKAGE ARCHITECTURE
  [ "$(field "$1" Package)" = "$2" ] || fail "$(basename "$1"): Package is '$(field "$1" Package)'"
  [ "$(field "$1" Version)" = "$VERSION" ] ||
    fail "$2: Version is '$(field "$1" Version)', the project is $VERSION"
  [ "$(field "$1" Architecture)" = "$3" ] || fail "$2: Architecture is '$(field "$1" Architecture)', not $3"
  [ "$(field "$1" Section)" = games ] || fail "$2: Section is '$(field "$1" Section)'"
}
check_fields "$GAME_DEB" eggfall "$ARCH"
check_fields "$DATA_DEB" eggfall-data all
DEPENDS=$(field "$GAME_DEB" Depends)
DATA_DEPENDS=$(field "$DATA_DEB" Depends)
# Package names alone, one a line.
tr ',' '\n' <<<"$DEPENDS" | sed 's/^ *//; s/ .*//' | grep -v '^$' | sort -u >"$WORK/depends"
declared() { grep -qx "$1" "$WORK/depends"; }
tr ',' '\n' <<<"$DEPENDS" | sed 's/^ *//; s/ *$//' | grep -qxF "eggfall-data (= $VERSION)" ||
  fail "eggfall does not depend on eggfall-data (= $VERSION): $DEPENDS"
tr ',' '\n' <<<"$DATA_DEPENDS" | sed 's/^ *//; s/ .*//' | grep -qx fonts-dejavu-core ||
  fail "eggfall-data does not depend on fonts-dejavu-core: $DATA_DEPENDS"

# Every library the binary and its SDL module load comes from a declared package.
before=$fails
dpkg-deb -x "$GAME_DEB" "$WORK/game"
dpkg-deb -x "$DATA_DEB" "$WORK/data"
BIN="$WORK/game/usr/games/eggfall"
[ -x "$BIN" ] || { fail "eggfall holds no /usr/games/eggfall"; exit 1; }
MODULE=$(find "$WORK/game/usr/lib" -name eggfall-sdl.so 2>/dev/null | head -1)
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
for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0; do
  declared "$p" || fail "Depends lacks $p: $DEPENDS"
done
[ $fails -eq $before ] &&
  pass "eggfall depends on eggfall-data (= $VERSION) and the package of every library the binary and its SDL module load: $DEPENDS; eggfall-data on $DATA_DEPENDS"

# ---- Contents: what cmake --install --prefix /usr puts in place, package by package -------
before=$fails
files_of_deb() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's#^\./##' | sort; }
files_of_tree() { (cd "$1" && find . ! -type d | sed 's#^\./##' | sort); }
for pair in "game:$GAME_DEB" "data:$DATA_DEB"; do
  component=${pair%%:*}
  deb=${pair#*:}
  if ! DESTDIR="$WORK/plain-$component" cmake --install "$BUILD" --prefix /usr --component "$component" \
       >"$WORK/install-$component.log" 2>&1; then
    cat "$WORK/install-$component.log" >&2
    fail "cmake --install --component $component"
    continue
  fi
  files_of_tree "$WORK/plain-$component" >"$WORK/install-$component"
  files_of_deb "$deb" >"$WORK/deb-$component"
  if ! diff "$WORK/install-$component" "$WORK/deb-$component" >"$WORK/contents.diff"; then
    cat "$WORK/contents.diff" >&2
    fail "$(basename "$deb")'s files differ from the $component component's install"
  fi
done
# Nothing installed outside the two components.
DESTDIR="$WORK/plain" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log" >&2; fail "cmake --install --prefix /usr"; }
files_of_tree "$WORK/plain" >"$WORK/install-all"
sort -m "$WORK/deb-game" "$WORK/deb-data" | diff "$WORK/install-all" - >"$WORK/all.diff" ||
  { cat "$WORK/all.diff" >&2; fail "the two packages together differ from the whole install"; }
[ $fails -eq $before ] &&
  pass "eggfall holds the $(wc -l <"$WORK/deb-game") files of the game component, eggfall-data the $(wc -l <"$WORK/deb-data") of the data component, together the whole install"

before=$fails
for deb in "$GAME_DEB" "$DATA_DEB"; do
  dpkg-deb -c "$deb" >"$WORK/contents"
  awk '{ print $6 }' "$WORK/contents" | grep -v '^\./usr/' | grep -vx '\./' >"$WORK/outside" &&
    fail "$(basename "$deb"): files outside /usr: $(cat "$WORK/outside")"
  awk '$2 != "root/root"' "$WORK/contents" | grep . >"$WORK/owners" &&
    fail "$(basename "$deb"): not owned by root: $(cat "$WORK/owners")"
done
G="$WORK/game/usr"
D="$WORK/data/usr"
[ -e "$G/bin" ] && fail "eggfall has a /usr/bin: $(ls "$G/bin")"
for size in 48 64 128 256 512; do
  ls "$G/share/icons/hicolor/${size}x$size/apps/"*.png >/dev/null 2>&1 || fail "no ${size}px icon"
done
ls "$G/share/applications/"*.desktop >/dev/null 2>&1 || fail "no desktop entry"
ls "$G/share/metainfo/"*.metainfo.xml >/dev/null 2>&1 || fail "no metadata"
zcat "$G/share/man/man6/eggfall.6.gz" 2>/dev/null | grep -q '^\.TH EGGFALL 6 ' || fail "no manual page eggfall(6)"
for d in sprites sounds fonts icons; do
  [ -n "$(ls -A "$D/share/games/eggfall/$d" 2>/dev/null)" ] || fail "eggfall-data's share/games/eggfall/$d is empty"
done
# Architecture "all" holds nothing built for one architecture.
find "$WORK/data" -type f -exec sh -c 'head -c 4 "$1" | grep -q "ELF"' sh {} \; -print | grep . >"$WORK/elf" &&
  fail "eggfall-data holds compiled files: $(cat "$WORK/elf")"
for pkg in eggfall eggfall-data; do
  root=$G
  [ $pkg = eggfall-data ] && root=$D
  cmp -s "$root/share/doc/$pkg/copyright" "$HERE/../packaging/copyright" ||
    fail "$pkg's /usr/share/doc/$pkg/copyright is missing or not packaging/copyright"
  top=$(zcat "$root/share/doc/$pkg/changelog.gz" 2>/dev/null | head -1)
  [ "${top%%;*}" = "eggfall ($VERSION) unstable" ] ||
    fail "$pkg's changelog.gz does not start with this version ($VERSION): '$top'"
done
[ $fails -eq $before ] &&
  pass "Debian's layout: /usr/games/eggfall, the manual page, the desktop files; the data in /usr/share/games/eggfall; each with its copyright and changelog"

# The fonts are relative links into the declared font package, not copies of it.
before=$fails
for font in "$D"/share/games/eggfall/fonts/*; do
  target=$(readlink "$font")
  # Where the link leads once installed.
  installed=$(realpath -m "/usr/share/games/eggfall/fonts/$target")
  if [ -z "$target" ]; then
    fail "$(basename "$font") is a copy, not a link to the font package"
  elif [ "${target#/}" != "$target" ]; then
    fail "$(basename "$font") links to the absolute $target; Debian wants a relative link within /usr"
  elif [ "$(dpkg -S "$installed" 2>/dev/null | cut -d: -f1)" != fonts-dejavu-core ]; then
    fail "$(basename "$font") links to $target ($installed), which fonts-dejavu-core does not hold"
  fi
done
[ $fails -eq $before ] && pass "the fonts are relative links into fonts-dejavu-core"

# ---- The unpacked binary runs from the packages' tree -------------------------------------
# Both packages in one root, as installed; the links lead to this machine's fonts.
cp -a "$WORK/data/." "$WORK/game/"
mkdir -p "$WORK/game/usr/share/fonts"
ln -s /usr/share/fonts/truetype "$WORK/game/usr/share/fonts/truetype"
got=$("$BIN" --version)
[ "$got" = "eggfall $VERSION" ] || fail "the packaged binary says '$got'"
printf 'frames 60\nscreenshot %s\nquit\n' "$WORK/shot.png" |
  "$BIN" --headless --seed 2 --save-dir "$WORK/save" >/dev/null 2>"$WORK/run.log"
if [ -s "$WORK/shot.png" ] && ! grep -qE "screenshot failed|missing or unreadable|not found" "$WORK/run.log" &&
   $PNG picture "$WORK/shot.png" >/dev/null; then
  pass "the unpacked binary runs and draws the title screen from the packages' assets"
else
  cat "$WORK/run.log" >&2
  fail "the unpacked binary did not draw the title screen"
fi
# Where it took them from, as its window says (on SDL's offscreen driver: no display needed).
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$BIN" --frames 1 --save-dir "$WORK/save" >"$WORK/window.log" 2>&1 ||
  { cat "$WORK/window.log" >&2; fail "the unpacked binary did not run in an offscreen window"; }
grep -qF "assets from $WORK/game/usr/share/games/eggfall" "$WORK/window.log" ||
  fail "the unpacked binary did not take its assets from /usr/share/games/eggfall beside /usr/games: $(cat "$WORK/window.log")"

# ---- lintian: no error, no warning --------------------------------------------------------
if ! command -v lintian >/dev/null; then
  fail "lintian is not installed (run tools/bootstrap.sh)"
else
  lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
    "$GAME_DEB" "$DATA_DEB" >"$WORK/lintian.raw" 2>&1
  status=$?
  grep -v "running with root privileges" "$WORK/lintian.raw" >"$WORK/lintian.log"
  if [ $status -gt 1 ]; then
    cat "$WORK/lintian.log" >&2
    fail "lintian could not check the packages (exit $status)"
  elif grep -qE '^[EW]: ' "$WORK/lintian.log"; then
    cat "$WORK/lintian.log" >&2
    fail "lintian reports errors or warnings"
  else
    pass "lintian --pedantic: no error, no warning$(grep -q . "$WORK/lintian.log" && printf '; it notes:\n%s' "$(cat "$WORK/lintian.log")")"
  fi
fi

[ $fails -eq 0 ] && pass "all passed"
[ $fails -eq 0 ]
