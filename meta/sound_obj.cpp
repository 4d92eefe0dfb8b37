/*
 * One button kind does three jobs, picked by its picture frame: 0 and 2 flip sound, 1 and 3 flip
 * music, 4 leaves. Both switches change the game state first, then the picture, then save, so the
 * file holds the new setting.
 */
#include "meta/sound_obj.hpp"

#include "core/game.hpp"
#include "meta/map_pages.hpp"
#include "meta/menu_board.hpp"
#include "meta/savescr.hpp"
#include "ui/bg_level.hpp"

namespace eggfall {

void open_exit_dialog(Game& game, const Instance* keep) {
    // A paused player may leave the game from here in any way: what was saved is on the disk.
    save_flush(game);
    game.world.freeze_all_except(keep);
    // Has to follow the freeze, which would otherwise stop bg_level again.
    game.world.unfreeze_kind<bg_level>();
    game.world.create<menu_board>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
}

void sound_obj::create(Game&) { set_look("spr_sound_obj", 0, -100); }

void sound_obj::tap_released(Game& game) {
    GameState& gs = game.state;
    const int f = frame();
    if (f == 0 || f == 2) {
        // The switch decides, not the picture.
        gs.nosound = gs.nosound == 0 ? 1 : 0;
        image_index = gs.nosound ? 2 : 0;
        savescr(game);
    } else if (f == 1 || f == 3) {
        // The "starting" track is touched on map pages alone; in other rooms a tap changes just
        // the flag and the picture.
        const bool on_map = map_page_index(game.world.room()) >= 0;
        if (gs.nomusic == 0) {
            gs.nomusic = 1;
            image_index = 3;
            if (on_map) game.audio.stop("starting");
        } else {
            gs.nomusic = 0;
            image_index = 1;
            if (on_map) game.audio.play("starting", 10, true);
        }
        savescr(game);
    } else if (f == 4) {
        // Only the "levels" room asks first; elsewhere the game ends at once.
        if (game.world.room() != "levels") {
            game.device.end_game();
        } else {
            open_exit_dialog(game, this);
        }
    }
}

EGGFALL_REGISTER_KIND(sound_obj);

}  // namespace eggfall
