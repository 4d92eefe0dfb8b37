#!/usr/bin/env bash
# Plants one case in a scratch tree and runs the layer check on it: it must pass a tree that
# depends one way, and fail, naming the line, on each way of including a folder above.
# Usage: check_layers_planted.sh tools/check-layers.sh CASE
#   CASE: one_way, upward, both_ways, backend, angle_brackets, relative_path, inl_file
set -u
check=${1:?usage: check_layers_planted.sh tools/check-layers.sh CASE}
case_name=${2:?usage: check_layers_planted.sh tools/check-layers.sh CASE}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

plant() {  # plant FILE LINE
    mkdir -p "$tree/$(dirname "$1")"
    echo "$2" >>"$tree/$1"
}

# Passes when the check refuses the tree and names `want` in what it says.
refused() {  # refused WANT
    local out
    if out=$("$check" "$tree"); then
        echo "$case_name: the check passed a tree it must refuse"
        return 1
    fi
    grep -qF "$1" <<<"$out" || { echo "$case_name: the breach was not named ($1): $out"; return 1; }
    echo "$case_name: refused as it should be"
}

case "$case_name" in
one_way)
    # Every spelling of an allowed include, and headers from outside the repository.
    plant core/game.hpp '#include "platform/api.hpp"'
    plant play/egg.hpp '#include "core/game.hpp"'
    plant play/egg.cpp '#include "egg.hpp"'
    plant play/egg.cpp '#include "../core/game.hpp"'
    plant play/egg.cpp '#include <core/game.hpp>'
    plant play/egg.cpp '#include <vector>'
    plant play/egg.inl '#  include "play/egg.hpp"'
    plant platform/sdl/loop.cpp '#include <SDL2/SDL.h>'
    plant platform/sdl/loop.cpp '#include "../api.hpp"'
    plant platform/sdl/loop.cpp '#include "platform/api.hpp"'
    if out=$("$check" "$tree"); then
        echo "one_way: passed as it should be"
    else
        echo "one_way: a tree that depends one way was refused: $out"
        exit 1
    fi
    ;;
upward)
    plant core/world.cpp '#include "play/egg.hpp"'
    refused "core/world.cpp:1 includes play/"
    ;;
both_ways)
    plant meta/a.cpp '#include "play/b.hpp"'
    plant play/b.cpp '#include "meta/a.hpp"'
    refused "meta/ and play/ include each other"
    ;;
backend)
    plant platform/sdl/loop.cpp '#include "core/game.hpp"'
    refused "platform/sdl/loop.cpp:1 is a backend and includes game code"
    ;;
angle_brackets)
    plant core/world.cpp '#include <play/egg.hpp>'
    refused "core/world.cpp:1 includes play/"
    ;;
relative_path)
    plant core/world.cpp '#include "../play/egg.hpp"'
    refused "core/world.cpp:1 includes play/"
    ;;
inl_file)
    plant core/world.inl '#include "play/egg.hpp"'
    refused "core/world.inl:1 includes play/"
    ;;
*)
    echo "no planted case called $case_name"
    exit 2
    ;;
esac
