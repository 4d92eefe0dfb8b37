#!/usr/bin/env bash
# The layer check must fail on an upward include and on two folders that include each other,
# and pass on a tree that depends one way.
set -u
check=${1:?usage: check_layers_planted.sh tools/check-layers.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

plant() {  # plant FILE LINE
    mkdir -p "$work/$2/$(dirname "$1")"
    echo "$3" >>"$work/$2/$1"
}

# One way: play builds on core.
plant play/egg.cpp ok '#include "core/game.hpp"'
plant core/game.hpp ok '#include "platform/api.hpp"'
if ! "$check" "$work/ok" >/dev/null; then echo "a tree that depends one way was refused"; fail=1; fi

# Upward: core reaches play.
plant core/world.cpp up '#include "play/egg.hpp"'
out=$("$check" "$work/up") && { echo "an upward include passed"; fail=1; }
grep -q "core/world.cpp:1 includes play/" <<<"$out" || { echo "the upward include was not named: $out"; fail=1; }

# Both ways: meta and play include each other.
plant meta/a.cpp both '#include "play/b.hpp"'
plant play/b.cpp both '#include "meta/a.hpp"'
out=$("$check" "$work/both") && { echo "two folders including each other passed"; fail=1; }
grep -q "meta/ and play/ include each other" <<<"$out" || { echo "the cycle was not named: $out"; fail=1; }

# A backend that reaches the game.
plant platform/sdl/loop.cpp backend '#include "core/game.hpp"'
out=$("$check" "$work/backend") && { echo "a backend including game code passed"; fail=1; }

[ $fail -eq 0 ] && echo "the layer check catches every planted include"
exit $fail
