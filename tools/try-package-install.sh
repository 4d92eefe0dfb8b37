#!/usr/bin/env bash
# Installs the Debian packages on this machine as a player would (eggfall and eggfall-data),
# starts the game the way the application menu does, plays a save into a new player's home,
# removes the packages and checks that none of their files are left while the save stays. It
# changes the system (apt install and remove, as root), so it is run by hand, not by
# tools/run-tests.sh.
# Usage: tools/try-package-install.sh eggfall_<version>_<arch>.deb [eggfall-data_<version>_all.deb]
#        (without the second, the eggfall-data package beside the first is taken)
set -u
DEB=$(readlink -f "${1:?usage: try-package-install.sh eggfall_VERSION_ARCH.deb [eggfall-data_VERSION_all.deb]}")
if [ $# -ge 2 ]; then
  DATA_DEB=$(readlink -f "$2")
else
  version=$(dpkg-deb -f "$DEB" Version)
  DATA_DEB="$(dirname "$DEB")/eggfall-data_${version}_all.deb"
fi
# Either order, as a shell's eggfall*.deb gives them.
if [ "$(dpkg-deb -f "$DEB" Package 2>/dev/null)" = eggfall-data ]; then
  tmp=$DEB DEB=$DATA_DEB DATA_DEB=$tmp
fi
for f in "$DEB" "$DATA_DEB"; do
  [ -f "$f" ] || { echo "no package $f" >&2; exit 2; }
done
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/lib/xvfb.sh"
PNG="python3 $HERE/lib/pngtool.py"

for tool in apt-get gio xwininfo xprop setpriv python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (gio: libglib2.0-bin, xwininfo and xprop: x11-utils)" >&2; exit 2; }
done
[ "$(id -u)" -eq 0 ] || { echo "run as root: it installs and removes a package" >&2; exit 2; }
for p in eggfall eggfall-data; do
  if dpkg-query -W -f='${Status}' $p 2>/dev/null | grep -q "install ok installed"; then
    echo "$p is installed already; remove it first, so this try starts clean" >&2
    exit 2
  fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/eggfall-try.XXXXXX")
chmod 755 "$WORK"
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID"; fi
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
fails=0
pass() { echo "try: $*"; }
fail() { echo "try: FAILED: $*" >&2; fails=$((fails + 1)); }

# ---- apt install ./eggfall*.deb ------------------------------------------------------------
cp "$DEB" "$DATA_DEB" "$WORK/"
debs=("./$(basename "$DEB")" "./$(basename "$DATA_DEB")")
(cd "$WORK" && DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=600 "${debs[@]}") \
  >"$WORK/apt-install.log" 2>&1 ||
  { cat "$WORK/apt-install.log" >&2; echo "try: apt install failed" >&2; exit 1; }
pass "apt install ${debs[*]}"
dpkg -L eggfall eggfall-data | sort -u >"$WORK/files"
# Debian's PATH for everyone, /usr/games included (/etc/profile, /etc/login.defs).
PLAYER_PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
[ "$(PATH=$PLAYER_PATH command -v eggfall)" = /usr/games/eggfall ] ||
  fail "eggfall is not on the PATH as /usr/games/eggfall: $(PATH=$PLAYER_PATH command -v eggfall)"
pass "eggfall on the PATH: $(/usr/games/eggfall --version) in /usr/games"
grep -qx /usr/share/man/man6/eggfall.6.gz "$WORK/files" || fail "no manual page /usr/share/man/man6/eggfall.6.gz"
for p in eggfall eggfall-data; do
  [ -s /usr/share/doc/$p/copyright ] || fail "no /usr/share/doc/$p/copyright"
done
entry=$(grep -m1 '/usr/share/applications/.*\.desktop$' "$WORK/files")
exec_line=$(sed -n 's/^Exec=//p' "$entry")
pass "desktop entry $entry starts: $exec_line"

# ---- A new player, not root, with an empty home ----------------------------------------------
# The unprivileged "nobody" account stands in for a fresh user: it can change nothing the
# package installed.
mkdir -p "$WORK/home"
chown 65534:65534 "$WORK/home"
start_xvfb "$WORK/xvfb.log" || exit 1
as_player() {
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -i HOME="$WORK/home" PATH="$PLAYER_PATH" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy "$@"
}
# The menu's way: the desktop entry launched as it stands; found by its window, ended by the
# process id the window reports.
as_player gio launch "$entry" >"$WORK/launch.log" 2>&1 || fail "gio launch: $(cat "$WORK/launch.log")"
win=""
for _ in $(seq 1 300); do
  win=$(xwininfo -root -tree 2>/dev/null | grep -F "\"Eggfall " | awk '{print $1}' | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -n "$win" ]; then
  GAME_PID=$(xprop -id "$win" _NET_WM_PID | sed -n 's/.* = //p')
  pass "the menu's launch opened the window '$(xprop -id "$win" WM_NAME | sed 's/.* = //')' (pid $GAME_PID)"
  sleep 2
  kill -0 "$GAME_PID" 2>/dev/null && pass "still running after 2 s" || fail "the game stopped by itself"
  kill "$GAME_PID"
  # The next start on the same home is refused while this game still holds its save folder:
  # wait until it has ended (it is no child of this shell, so poll).
  for _ in $(seq 1 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    fail "the game did not end within 10 s of being asked to"
  else
    GAME_PID=""
  fi
else
  fail "starting the desktop entry opened no window"
fi
# The same command with a screenshot, to see what the player saw.
as_player sh -c "$exec_line --screenshot $WORK/home/shot.png --frames 120" >"$WORK/run.log" 2>&1 ||
  fail "$exec_line exited with $?: $(cat "$WORK/run.log")"
grep -q "assets from /usr/share/games/eggfall" "$WORK/run.log" || fail "assets not from /usr/share/games/eggfall: $(cat "$WORK/run.log")"
grep -q "missing or unreadable" "$WORK/run.log" && fail "assets missing: $(grep 'missing or unreadable' "$WORK/run.log")"
$PNG picture "$WORK/home/shot.png" && pass "the window showed the title screen"
# A save made the game's own way, in the player's data folder.
printf 'save\nquit\n' | as_player eggfall --headless >/dev/null 2>&1
SAVE="$WORK/home/.local/share/Eggfall/Eggfall/Save.sav"
[ -s "$SAVE" ] && pass "the player's save is $SAVE" || fail "no save at $SAVE"
stop_xvfb

# ---- apt remove eggfall eggfall-data -------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=600 eggfall eggfall-data >"$WORK/apt-remove.log" 2>&1 ||
  { cat "$WORK/apt-remove.log" >&2; fail "apt remove"; }
left=0
while IFS= read -r f; do
  # Folders such as /usr/share/icons are shared with other packages and stay.
  [ -d "$f" ] && [ ! -L "$f" ] && continue
  if [ -e "$f" ] || [ -L "$f" ]; then
    echo "left behind: $f" >&2
    left=$((left + 1))
  fi
done <"$WORK/files"
[ $left -eq 0 ] && pass "apt remove left none of the packages' $(grep -c . "$WORK/files") paths behind" ||
  fail "$left paths left behind"
[ -e /usr/share/games/eggfall ] && fail "/usr/share/games/eggfall is still there"
[ -e /usr/games/eggfall ] && fail "/usr/games/eggfall is still there"
[ -s "$SAVE" ] && pass "the player's save stays: $SAVE" || fail "the save went with the package"

[ $fails -eq 0 ] && pass "all passed"
[ $fails -eq 0 ]
