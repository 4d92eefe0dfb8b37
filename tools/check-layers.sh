#!/usr/bin/env bash
# The folders depend one way. From the bottom:
#   platform  core  data  ui  meta  play  items  ads  app
# A file may include its own folder and the folders below it, never one above; the backends
# (platform/headless, platform/sdl, platform/web) include only platform/. Fails, listing each
# offending line, when a file includes a folder above its own or two folders include each other.
# Every source file counts (.hpp, .cpp, .h, .inl and the other C++ endings), and an include
# counts whatever its spelling: "play/egg.hpp", <play/egg.hpp> (the repository is on the include
# path) and "../play/egg.hpp" (taken from the including file's folder) all reach play/.
# Usage: tools/check-layers.sh [ROOT]   (default: the repository)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

order=(platform core data ui meta play items ads app)
declare -A rank=()
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
sources=(--include='*.hpp' --include='*.cpp' --include='*.h' --include='*.inl' --include='*.ipp'
         --include='*.tpp' --include='*.hh' --include='*.hxx' --include='*.cc' --include='*.cxx')

# Sets `resolved` to PATH with "." and ".." taken out; fails for a path that leaves the root.
normalise() {
    local -a parts=() out=()
    local part
    IFS=/ read -r -a parts <<<"$1"
    for part in "${parts[@]}"; do
        case "$part" in
            "" | .) ;;
            ..) [ "${#out[@]}" -gt 0 ] || return 1; unset 'out[-1]' ;;
            *) out+=("$part") ;;
        esac
    done
    resolved=""
    for part in "${out[@]}"; do resolved+=${resolved:+/}$part; done
}

# Sets `target` to the repository path an include of FILE reaches, or to "" for a header from
# outside the repository (<vector>, <SDL2/SDL.h>).
target_of() {  # target_of FILE QUOTE PATH
    local file=$1 quote=$2 path=$3 dir
    target=""
    dir=${file%/*}
    if [ "$quote" = '"' ] && { [[ "$path" == .* ]] || [ -e "$dir/$path" ]; }; then
        normalise "$dir/$path" || return 0
    else
        normalise "$path" || return 0
    fi
    target=$resolved
}

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
status=0
declare -A edge=()
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    [[ "${rest#*:}" =~ $include_re ]] || continue
    target_of "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    [ -n "$target" ] || continue
    folder=${file%%/*}
    theirs=${target%%/*}
    [ -n "${rank[$theirs]+x}" ] || continue
    # The backends implement platform/api.hpp and include nothing of the game.
    if [[ "$file" == platform/*/* ]] && [ "$theirs" != platform ]; then
        echo "$file:$line is a backend and includes game code ($target)"
        status=1
        continue
    fi
    [ "$theirs" = "$folder" ] && continue
    edge["$folder>$theirs"]=1
    if [ "${rank[$theirs]}" -gt "${rank[$folder]}" ]; then
        echo "$file:$line includes $theirs/, which builds on $folder/"
        status=1
    fi
done < <(for folder in "${order[@]}"; do
             [ -d "$folder" ] || continue
             grep -rnE '^[[:space:]]*#[[:space:]]*include' "$folder" "${sources[@]}" || true
         done)

for key in "${!edge[@]}"; do
    a=${key%%>*}
    b=${key#*>}
    if [ -n "${edge["$b>$a"]+x}" ] && [[ "$a" < "$b" ]]; then
        echo "$a/ and $b/ include each other"
        status=1
    fi
done

if [ "$status" -eq 0 ]; then
    echo "Folders depend one way: ${order[*]}."
fi
exit "$status"
