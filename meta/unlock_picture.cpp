#include "meta/unlock_picture.hpp"

#include "core/game.hpp"
#include "meta/unlock_board.hpp"
#include "meta/unlock_tables.hpp"

namespace eggfall {

void UnlockPicture::create(Game& game) {
    set_look("spr_unlock_picture", 0, -10);
    image_index = unblock_picture_of_level(game.state.level);
    alarms[1] = kUnblockFrames;
}

void UnlockPicture::alarm(Game& game, int slot) {
    if (slot == 1) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(UnlockPicture);

}  // namespace eggfall
