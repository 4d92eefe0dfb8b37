#!/usr/bin/env bash
# Runs one fuzz target (save: the save-file reader; script: the headless command reader).
#   tools/fuzz.sh save                 fuzz for an hour, building build-fuzz first if needed
#   tools/fuzz.sh script --seconds 600 fuzz for ten minutes
#   tools/fuzz.sh save --runs 20000 --build DIR   a fixed number of inputs (the test command)
# Starts from the seed corpus in tests/fuzz/corpus/TARGET; new inputs go to DIR/fuzz/found-TARGET
# and a crashing input to DIR/fuzz/crash-*. Stop a long run with Ctrl-C.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target=${1:?usage: tools/fuzz.sh save|script [--runs N | --seconds S] [--build DIR]}
shift
case "$target" in
  save) bin=save_reader_fuzz; max_len=1024 ;;
  script) bin=script_reader_fuzz; max_len=2048 ;;
  *) echo "fuzz.sh: unknown target $target (save or script)" >&2; exit 2 ;;
esac
limit=(-max_total_time=3600)
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$build" ]; then
  build="$root/build-fuzz"
  CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DEGGFALL_SANITIZE=ON -DEGGFALL_FUZZ=ON -DEGGFALL_BENCH=OFF -DEGGFALL_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "$bin"
fi
build=$(cd "$build" && pwd)
exe="$build/tests/fuzz/$bin"
[ -x "$exe" ] || { echo "fuzz.sh: $exe is not built (configure with -DEGGFALL_FUZZ=ON)" >&2; exit 1; }
found="$build/fuzz/found-$target"
mkdir -p "$found"
cd "$build/fuzz"
exec "$exe" "${limit[@]}" -seed=1 -max_len="$max_len" -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 "$found" "$root/tests/fuzz/corpus/$target"
