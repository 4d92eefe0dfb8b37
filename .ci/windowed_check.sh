#!/usr/bin/env bash
# Runs the real binary in a window on a virtual X display: a plain run of 180 frames, a
# windowed screenshot that must show a picture, and level 1 won by the autoplayer. First, with
# no display at all, it must say so and exit non-zero (SDL's dummy driver, asked for by name,
# still runs).
# Usage: .ci/windowed_check.sh BUILD_DIR
set -u

BUILD=${1:?usage: windowed_check.sh BUILD_DIR}
BIN="$BUILD/eggfall"
if [ ! -x "$BIN" ]; then
  echo "windowed check: $BIN is not built" >&2
  exit 1
fi
# EGGFALL_GAME_PRELOAD: libraries loaded into the game only (the sanitized run uses it).
GAME=("$BIN")
[ -n "${EGGFALL_GAME_PRELOAD:-}" ] && GAME=(env "LD_PRELOAD=$EGGFALL_GAME_PRELOAD" "$BIN")

WORK=$(mktemp -d "${TMPDIR:-/tmp}/eggfall-windowed.XXXXXX")
. "$(dirname "$0")/../tools/lib/xvfb.sh"
cleanup() {
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

export SDL_AUDIODRIVER=dummy
status=0

# No display at all (over ssh, DISPLAY unset): the game must say so and fail, not run on
# SDL's invisible fallback. An empty runtime folder keeps a desktop's Wayland socket away.
mkdir -m 700 "$WORK/runtime"
nodisplay() {
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$WORK/runtime" timeout 60 "$@"
}
nodisplay env -u SDL_VIDEODRIVER "${GAME[@]}" --frames 30 --save-dir "$WORK/save" >"$WORK/nodisplay.log" 2>&1
code=$?
if [ $code -ne 0 ] && [ $code -ne 124 ] &&
   grep -q "no display found; --headless runs without one" "$WORK/nodisplay.log"; then
  echo "windowed check: with no display the game says so and exits $code"
else
  echo "windowed check: with no display the game exited $code without saying so:" >&2
  cat "$WORK/nodisplay.log" >&2
  status=1
fi
# Asked for by name, SDL's dummy driver still runs the game. (Its offscreen driver does too,
# tools/check-package.sh runs the packaged binary on it; it is not used here because it loads
# and unloads the system's EGL, whose leftovers the sanitized run's leak check cannot name.)
if nodisplay env SDL_VIDEODRIVER=dummy "${GAME[@]}" --frames 30 --save-dir "$WORK/save" \
     >"$WORK/dummy.log" 2>&1; then
  echo "windowed check: SDL_VIDEODRIVER=dummy still runs without a display"
else
  echo "windowed check: SDL_VIDEODRIVER=dummy failed with exit code $?" >&2
  cat "$WORK/dummy.log" >&2
  status=1
fi

start_xvfb "$WORK/xvfb.log" || { echo "windowed check: no virtual display" >&2; exit 1; }

run() {
  local name=$1
  shift
  if timeout 240 "$@" >"$WORK/$name.log" 2>&1; then
    echo "windowed check: $name passed"
  else
    local code=$?
    echo "windowed check: $name failed with exit code $code" >&2
    cat "$WORK/$name.log" >&2
    status=1
  fi
}

run frames "${GAME[@]}" --frames 180 --save-dir "$WORK/save"
run screenshot "${GAME[@]}" --screenshot "$WORK/shot.png" --frames 120 --save-dir "$WORK/save"

# Level 1 played in the window by the autoplayer, in real time (about 70 s): it must be won
# with no egg broken, and the win saved (multiplier items may bring the count above 100).
run autoplay timeout 200 "${GAME[@]}" --room play --autoplay --frames 4200 --save-dir "$WORK/autoplay"
if grep -qE "level 1 won: [0-9]+ caught, 0 broken" "$WORK/autoplay.log" &&
   grep -q "CurrentLevel = 2" "$WORK/autoplay/Save.sav" 2>/dev/null; then
  echo "windowed check: the autoplayer won level 1 in the window with no egg broken"
else
  echo "windowed check: the autoplayer did not win level 1 cleanly in the window" >&2
  grep -E "level [0-9]+ (won|lost)" "$WORK/autoplay.log" >&2
  status=1
fi

if [ ! -s "$WORK/shot.png" ]; then
  echo "windowed check: the screenshot $WORK/shot.png was not written" >&2
  status=1
else
  # A picture has more than one colour; a blank or failed frame has one.
  if ! python3 - "$WORK/shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("not a PNG file")
pos, idat, width, height, ctype = 8, b"", 0, 0, 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
bpp = {2: 3, 6: 4}.get(ctype)
if bpp is None:
    sys.exit("unexpected PNG colour type %d" % ctype)
stride = width * bpp
# Unfilter every row, then count distinct colours.
prev = bytearray(stride)
colours = set()
for y in range(height):
    f = raw[y * (stride + 1)]
    row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if f == 1: row[i] = (row[i] + a) & 255
        elif f == 2: row[i] = (row[i] + b) & 255
        elif f == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for x in range(0, stride, bpp * 7):
        colours.add(bytes(row[x:x + 3]))
    prev = row
print("windowed check: %dx%d screenshot, %d colours sampled" % (width, height, len(colours)), flush=True)
if len(colours) < 2:
    sys.exit("the screenshot is one flat colour")
PY
  then
    echo "windowed check: the screenshot shows no picture" >&2
    status=1
  fi
fi

exit $status
