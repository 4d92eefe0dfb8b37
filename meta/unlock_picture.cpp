/*
 * Shows one frame of the item strip for as long as the UnlockBoard that creates it, then destroys
 * itself.
 */
#include "meta/unlock_picture.hpp"

#include "core/game.hpp"
#include "meta/unlock_board.hpp"
#include "meta/unlock_tables.hpp"

namespace eggfall {

void UnlockPicture::create(Game& game) {
    set_look("spr_unlock_picture", 0, -10);
    // The level is already the one after the win: 451 gives frame 17.
    image_index = unlock_picture_of_level(game.state.level);
    alarms[1] = kUnlockFrames;
}

void UnlockPicture::alarm(Game& game, int slot) {
    if (slot == 1) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(UnlockPicture);

}  // namespace eggfall
