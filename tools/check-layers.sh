#!/usr/bin/env bash
# The folders depend one way. From the bottom:
#   platform  core  data  ui  meta  play  items  ads  app
# A file may include its own folder and the folders below it, never one above; the backends
# (platform/headless, platform/sdl, platform/web) include only platform/. Fails, listing each
# offending line, when a file includes a folder above its own or two folders include each other.
# Usage: tools/check-layers.sh [ROOT]   (default: the repository)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

order=(platform core data ui meta play items ads app)
rank() {
    local i
    for i in "${!order[@]}"; do
        [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

status=0
declare -A edge=()
for folder in "${order[@]}"; do
    [ -d "$folder" ] || continue
    mine=$(rank "$folder")
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        target=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/p' <<<"${rest#*:}")
        [ -n "$target" ] || continue
        theirs=$(rank "$target")
        [ "$theirs" -ge 0 ] || continue
        [ "$target" = "$folder" ] && continue
        edge["$folder>$target"]=1
        if [ "$theirs" -gt "$mine" ]; then
            echo "$file:$line includes $target/, which builds on $folder/"
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" \
                 --include='*.hpp' --include='*.cpp' --include='*.h' 2>/dev/null || true)
done

# The backends implement platform/api.hpp and include nothing of the game.
for backend in platform/*/; do
    [ -d "$backend" ] || continue
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        echo "${hit%%:*}:$(cut -d: -f2 <<<"$hit") is a backend and includes game code"
        status=1
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(core|data|ui|meta|play|items|ads|app)/' \
                 "$backend" --include='*.hpp' --include='*.cpp' --include='*.h' 2>/dev/null || true)
done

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
