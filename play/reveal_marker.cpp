/*
 * Gives the marker a sprite but keeps it hidden, so it is there to be touched, not seen.
 */
#include "play/reveal_marker.hpp"

namespace eggfall {

void RevealMarker::create(Game&) {
    set_sprite("spr_reveal_marker");
    depth = 5;
    visible = false;
}

EGGFALL_REGISTER_KIND(RevealMarker);

}  // namespace eggfall
