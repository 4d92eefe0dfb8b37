#!/usr/bin/env bash
# Records what a player hears: the real game in a window on a virtual display, its sound
# written by SDL's disk audio driver in real time, the human-like autoplayer playing levels
# where items come often, one level a run (each run stops a few seconds after the level's win
# or fail screen, so the jingle is in), until the recording is long enough; then a stretch of
# the first map page with its music. Prints, per recording, per song and over all: peak,
# samples at full scale, the 100 ms windows holding them, and integrated loudness (LUFS).
#
# Usage: tools/record-audio.sh [--build DIR] [--out DIR] [--seconds N] [--levels A,B,...]
#                              [--map-seconds N] [--seed N]
#   --build        a built tree with eggfall and tools/audiometer/eggfall_audiometer
#                  (default build-tests)
#   --out          where the raw recordings and the game's logs go (default audio-recording/)
#   --seconds      play to record at least (default 300)
#   --levels       the levels to play, in turn (default: those where the human-like player
#                  catches the most items in the balance report)
#   --map-seconds  the map page's stretch (default 30; 0 leaves it out)
set -u
cd "$(dirname "$0")/.."
HERE=$PWD/tools
BUILD=build-tests
OUT=audio-recording
SECONDS_WANTED=300
LEVELS="303,301,505,387,216,358,302,325,413,46"
MAP_SECONDS=30
SEED=7
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    --seconds) SECONDS_WANTED=$2; shift 2 ;;
    --levels) LEVELS=$2; shift 2 ;;
    --map-seconds) MAP_SECONDS=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "record-audio: unknown option $1 (--help lists them)" >&2; exit 2 ;;
  esac
done
BIN=$BUILD/eggfall
METER=$BUILD/tools/audiometer/eggfall_audiometer
for f in "$BIN" "$METER"; do
  [ -x "$f" ] || { echo "record-audio: $f is not built" >&2; exit 1; }
done
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
rm -f "$OUT"/*.raw

. "$HERE/lib/xvfb.sh"
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
  fi
  stop_xvfb
}
trap cleanup EXIT
start_xvfb "$OUT/xvfb.log" || { echo "record-audio: no virtual display" >&2; exit 1; }

export SDL_AUDIODRIVER=disk
# Real time: the driver waits a buffer's length between buffers (SDL's default, made sure).
unset SDL_DISKAUDIODELAY

# A save standing at level L with five lives, in L's group of six.
make_save() {
  local dir=$1 level=$2 first
  first=$(( (level - 1) / 6 * 6 + 1 ))
  mkdir -p "$dir"
  printf '[main]\ncoins = 0\nlife = 5\nCurrentLevel = %d\nmusic = 0\nsound = 0\nreview = 0\nstartlevel = %d\nendlevel = %d\n' \
    "$level" "$first" $((first + 5)) >"$dir/Save.sav"
}

segments=()
recorded=0
for level in ${LEVELS//,/ }; do
  [ "$recorded" -ge "$SECONDS_WANTED" ] && break
  save="$OUT/save-$level"
  rm -rf "$save"
  make_save "$save" "$level"
  log="$OUT/level-$level.log"
  start=$(date +%s)
  SDL_DISKAUDIOFILE="$OUT/level-$level.raw" "$BIN" --save-dir "$save" --room play --autoplay \
    --autoplay-skill 12,0.05 --seed "$SEED" --frames $((60 * 300)) >"$log" 2>&1 &
  GAME_PID=$!
  # The level ends in its win or fail screen; its jingle plays on for two seconds.
  ended=""
  while kill -0 "$GAME_PID" 2>/dev/null; do
    if [ -z "$ended" ] && grep -qE "level $level (won|lost)" "$log"; then
      ended=$(date +%s)
    fi
    if [ -n "$ended" ] && [ $(( $(date +%s) - ended )) -ge 3 ]; then
      kill "$GAME_PID" 2>/dev/null
      break
    fi
    sleep 0.5
  done
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
  took=$(( $(date +%s) - start ))
  recorded=$((recorded + took))
  echo "record-audio: level $level: ${took} s ($(grep -oE "level $level (won|lost)[^,]*" "$log" | head -1))"
  segments+=("play_song=$OUT/level-$level.raw")
done

if [ "$MAP_SECONDS" -gt 0 ]; then
  save="$OUT/save-map"
  rm -rf "$save"
  make_save "$save" 1
  SDL_DISKAUDIOFILE="$OUT/map.raw" "$BIN" --save-dir "$save" --room map \
    --frames $((60 * MAP_SECONDS)) >"$OUT/map.log" 2>&1
  echo "record-audio: the first map page: ${MAP_SECONDS} s"
  segments+=("map_song=$OUT/map.raw")
fi

if grep -h "missing or unreadable" "$OUT"/*.log; then
  echo "record-audio: the game could not play some of its sounds (above)" >&2
  exit 1
fi
"$METER" "${segments[@]}"
