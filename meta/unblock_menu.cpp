#include "meta/unblock_menu.hpp"

#include "core/game.hpp"
#include "meta/unblock_map_obj.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void unblock_menu::create(Game& game) {
    set_look("spr_unblock_menu", 0, -10);
    // Cleared at once, so the next frame's check creates no second board.
    game.state.unblock = false;
    // The fanfare ignores the sound switch: the announcement is the reward for the win.
    game.audio.play(game.cosmetic_rng.below(2) == 0 ? "5" : "6", 10, false);
    game.world.create<unblock_map_obj>(x, y + 100);
    alarms[0] = kUnblockFrames;
}

void unblock_menu::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
}

void unblock_menu::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_colour(game, c_black);
    draw_text(game, r, x, y, "Wow, new item unblocked");
}

EGGFALL_REGISTER_KIND(unblock_menu);

}  // namespace eggfall
