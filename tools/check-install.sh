#!/usr/bin/env bash
# Installs a built tree into a temporary prefix, moves the installed tree somewhere else, and
# runs the moved binary headless and in a window on a virtual display: it must find its own
# assets (not the build folder's), show the title screen, carry the icon and the version in
# its window, and its desktop entry and metadata must pass the desktop's validators. Away from
# /usr the tree keeps bin/ and share/eggfall (an install into /usr is Debian's layout for
# games, which tools/check-package.sh checks).
# Usage: tools/check-install.sh BUILD_DIR
set -u
BUILD=$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
SRC=$(cd "$HERE/.." && pwd)
. "$HERE/lib/xvfb.sh"
PNG="python3 $HERE/lib/pngtool.py"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/eggfall-install.XXXXXX")
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
  fi
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

fails=0
pass() { echo "install check: $*"; }
fail() { echo "install check: FAILED: $*" >&2; fails=$((fails + 1)); }

VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ -n "$VERSION" ] || { fail "$BUILD is not a configured build"; exit 1; }

if ! cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1; then
  cat "$WORK/install.log" >&2
  fail "cmake --install"
  exit 1
fi
# Moved as a whole, as a player's copy or an unpacked archive would be.
mv "$WORK/prefix" "$WORK/moved"
P="$WORK/moved"
# The one desktop entry names the id the icons and the metadata must share.
entries=("$P"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || { fail "not exactly one desktop entry: ${entries[*]}"; exit 1; }
APP_ID=$(basename "${entries[0]}" .desktop)

# ---- What the tree holds ----------------------------------------------------------------
before=$fails
for f in bin/eggfall share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
         share/icons/hicolor/scalable/apps/$APP_ID.svg share/eggfall/icons/eggfall.png \
         share/eggfall/fonts/DejaVuSans-Bold.ttf share/eggfall/sounds/play_song.ogg \
         share/man/man6/eggfall.6.gz; do
  [ -s "$P/$f" ] || fail "the installed tree has no $f"
done
# Away from /usr the tree stands on its own: bin/ (not Debian's games/), fonts copied, not
# linked, and none of the Debian package's documents.
for f in games share/games share/doc; do
  [ ! -e "$P/$f" ] || fail "the installed tree has $f, which only an install into /usr has"
done
for font in "$P"/share/eggfall/fonts/*; do
  [ -f "$font" ] && [ ! -L "$font" ] || fail "$(basename "$font") is not a copy of the font"
done
zcat "$P/share/man/man6/eggfall.6.gz" 2>/dev/null | grep -q "^\.TH EGGFALL 6 .*Eggfall $VERSION" ||
  fail "the manual page is not eggfall(6) of version $VERSION"
for d in sprites sounds fonts; do
  [ -n "$(ls -A "$P/share/eggfall/$d" 2>/dev/null)" ] || fail "share/eggfall/$d is empty"
done
# Every sprite sheet the build made is installed, and nothing of the build's own files.
(cd "$BUILD/assets/sprites" && ls) >"$WORK/built-sprites"
(cd "$P/share/eggfall/sprites" && ls) >"$WORK/installed-sprites"
cmp -s "$WORK/built-sprites" "$WORK/installed-sprites" || fail "installed sprites differ from the built ones"
[ ! -e "$P/share/eggfall/CMakeFiles" ] && [ ! -e "$P/share/eggfall/eggfall_sfxgen" ] ||
  fail "build files were installed with the assets"
for size in 48 64 128 256 512; do
  icon="$P/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
  got=$($PNG size "$icon" 2>&1)
  [ "$got" = "$size $size" ] || fail "icon ${size}x$size is '$got'"
done
$PNG picture "$P/share/icons/hicolor/48x48/apps/$APP_ID.png" >/dev/null || fail "the 48 px icon is blank"
[ $fails -eq $before ] && pass "the tree holds the binary in bin/, the assets, the desktop entry, the metadata, the icons and the manual page"

# ---- Validators ---------------------------------------------------------------------------
if desktop-file-validate "$P/share/applications/$APP_ID.desktop" >"$WORK/dfv.log" 2>&1 &&
   [ ! -s "$WORK/dfv.log" ]; then
  pass "desktop-file-validate accepts the desktop entry"
else
  cat "$WORK/dfv.log" >&2
  fail "desktop-file-validate"
fi
if appstreamcli validate --no-net --pedantic "$P/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/as.log" 2>&1; then
  pass "appstreamcli validate accepts the metadata"
else
  cat "$WORK/as.log" >&2
  fail "appstreamcli validate"
fi
grep -qx "Exec=eggfall" "$P/share/applications/$APP_ID.desktop" || fail "the desktop entry does not start eggfall"
grep -qx "Icon=$APP_ID" "$P/share/applications/$APP_ID.desktop" || fail "the desktop entry names another icon"

# ---- One version everywhere ---------------------------------------------------------------
before=$fails
got=$("$P/bin/eggfall" --version)
[ "$got" = "eggfall $VERSION" ] || fail "--version says '$got', the project is $VERSION"
grep -q "<release version=\"$VERSION\"" "$P/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "the metadata's release is not $VERSION"
[ $fails -eq $before ] && pass "--version, the metadata and the project agree on $VERSION"

# ---- Headless: the moved binary's picture is the build's -----------------------------------
shot_script() { printf 'frames 90\nscreenshot %s\nquit\n' "$1"; }
shot_script "$WORK/headless.png" | "$P/bin/eggfall" --headless --seed 3 --save-dir "$WORK/save-h" \
  >/dev/null 2>"$WORK/headless.log"
shot_script "$WORK/build.png" | "$BUILD/eggfall" --headless --seed 3 --save-dir "$WORK/save-b" \
  >/dev/null 2>"$WORK/build.log"
if [ ! -s "$WORK/headless.png" ] || grep -qE "screenshot failed|missing or unreadable|not found" "$WORK/headless.log"; then
  cat "$WORK/headless.log" >&2
  fail "the moved binary took no clean headless screenshot"
elif ! $PNG picture "$WORK/headless.png" >/dev/null; then
  fail "the headless screenshot is blank"
elif ! cmp -s "$WORK/headless.png" "$WORK/build.png" && ! $PNG same "$WORK/headless.png" "$WORK/build.png"; then
  fail "the moved binary's title screen differs from the build's"
else
  pass "headless: the moved binary draws the same title screen as the build"
fi

# ---- No assets anywhere it looks: a clear message and exit 1 -------------------------------
# A copy of the binary alone, told where to look: it must not fall back to another folder.
got=$("$P/bin/eggfall" --asset-dir "$WORK/nowhere" --frames 1 2>&1)
code=$?
if [ $code -eq 1 ] && grep -q "looked in $WORK/nowhere\." <<<"$got" && grep -q -- "--asset-dir" <<<"$got"; then
  pass "a wrong --asset-dir stops the game with a message naming it"
else
  fail "a wrong --asset-dir gave exit $code: $got"
fi

# ---- In a window, as a new player starts it ------------------------------------------------
if ! start_xvfb "$WORK/xvfb.log"; then
  fail "no virtual display"
  exit 1
fi
mkdir -p "$WORK/home"
run_game() {
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$WORK/home" SDL_AUDIODRIVER=dummy "$P/bin/eggfall" "$@"
}
# Long enough to be looked at; it ends on its own, and by its id if the checks finish first.
run_game --screenshot "$WORK/window.png" --frames 300 >"$WORK/window.log" 2>&1 &
GAME_PID=$!
win=""
for _ in $(seq 1 300); do
  win=$(xwininfo -root -tree 2>/dev/null | grep -F "\"Eggfall $VERSION\"" | awk '{print $1}' | head -1)
  [ -n "$win" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$win" ]; then
  fail "no window titled 'Eggfall $VERSION' appeared"
else
  pass "the window is titled 'Eggfall $VERSION'"
  props=$(xprop -id "$win" WM_CLASS _NET_WM_ICON 2>&1 | head -c 400)
  icon_size=$(xprop -id "$win" -notype 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON = \([0-9]*\), \([0-9]*\),.*/\1x\2/p')
  [ "$icon_size" = "128x128" ] || fail "the window's icon is '$icon_size', not the 128 px one: $props"
  grep -q '"eggfall"' <<<"$props" || fail "the window's class does not match the desktop entry's StartupWMClass: $props"
  [ "$icon_size" = "128x128" ] && pass "the window carries the game's icon"
fi
wait "$GAME_PID"
code=$?
GAME_PID=""
if [ $code -ne 0 ]; then
  cat "$WORK/window.log" >&2
  fail "the windowed run exited with $code"
fi
grep -qF "assets from $P/share/eggfall" "$WORK/window.log" ||
  fail "the window did not take its assets from the moved tree: $(cat "$WORK/window.log")"
if grep -q "missing or unreadable" "$WORK/window.log"; then
  grep "missing or unreadable" "$WORK/window.log" >&2
  fail "the window lacked some of its assets"
fi
if [ -s "$WORK/window.png" ] && $PNG picture "$WORK/window.png"; then
  pass "the window showed the title screen with the moved tree's assets"
else
  fail "the window's screenshot is missing or blank"
fi
# The play room starts its song and the start chicken's calls at once: four seconds of what
# the device gets, written by SDL's disk driver (32-bit float stereo), must be heard, and stay
# below the limiter's ceiling (-1 dBFS).
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$WORK/home" SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$WORK/sound.raw" "$P/bin/eggfall" --room play --frames 240 \
  >"$WORK/sound.log" 2>&1 || fail "the run with sound exited with $?: $(cat "$WORK/sound.log")"
if grep -q "missing or unreadable" "$WORK/sound.log"; then
  grep "missing or unreadable" "$WORK/sound.log" >&2
  fail "the installed game could not play some of its sounds"
elif heard=$(python3 - "$WORK/sound.raw" <<'PY'
import array, sys
x = array.array("f")
with open(sys.argv[1], "rb") as f:
    x.frombytes(f.read())
peak = max((abs(v) for v in x), default=0.0)
print("%.4f" % peak)
sys.exit(0 if 0.01 < peak <= 10 ** (-1 / 20) + 1e-6 else 1)
PY
); then
  pass "the installed game plays its sounds (peak $heard, below the ceiling)"
else
  fail "the installed game's sound peaks at '$heard': silent, or above the ceiling"
fi

# The binary alone, away from any tree: the build folder it was built in is the last resort.
mkdir -p "$WORK/lonely"
cp "$P/bin/eggfall" "$WORK/lonely/"
if env HOME="$WORK/home" SDL_AUDIODRIVER=dummy "$WORK/lonely/eggfall" --frames 1 >"$WORK/lonely.log" 2>&1 &&
   grep -qF "assets from $BUILD/assets" "$WORK/lonely.log"; then
  pass "a binary away from its tree falls back to the build folder's assets"
else
  fail "the lone binary did not fall back to $BUILD/assets: $(cat "$WORK/lonely.log")"
fi
[ -d "$WORK/home/.local/share/Eggfall/Eggfall" ] ||
  fail "the player's data folder was not made under the new home"

[ $fails -eq 0 ] && pass "all passed"
[ $fails -eq 0 ]
