/*
 * Turns a tap into a sound toggle, a music toggle or an exit, chosen by the picture frame now
 * shown. A toggle changes the game state first and saves after, so the file holds the new setting.
 */
#include "meta/switch_button.hpp"

#include "core/game.hpp"
#include "meta/exit_dialog.hpp"
#include "meta/map_pages.hpp"
#include "meta/save_file.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {

void open_exit_dialog(Game& game, const Instance* keep) {
    // A paused player may leave the game from here in any way: what was saved is on the disk.
    save_flush(game);
    game.world.freeze_all_except(keep);
    // Has to follow the freeze, which would otherwise stop the backdrop again.
    game.world.unfreeze_kind<PlayBackdrop>();
    game.world.create<ExitDialog>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
}

void SwitchButton::create(Game&) { set_look("spr_switch_button", 0, -100); }

void SwitchButton::tap_released(Game& game) {
    GameState& gs = game.state;
    const int f = frame();
    if (f == 0 || f == 2) {
        // The switch decides, not the picture.
        gs.sound_off = gs.sound_off == 0 ? 1 : 0;
        // If frame 0 is shown while sound_off is already 1, the tap sets it to 0 and keeps frame
        // 0, so picture and switch agree again.
        image_index = gs.sound_off ? 2 : 0;
        save_game(game);
    } else if (f == 1 || f == 3) {
        // Off the map pages a tap changes just the setting and the picture; map_song is neither
        // stopped nor started.
        const bool on_map = map_page_index(game.world.room()) >= 0;
        if (gs.music_off == 0) {
            gs.music_off = 1;
            image_index = 3;
            if (on_map) game.audio.stop("map_song");
        } else {
            gs.music_off = 0;
            image_index = 1;
            if (on_map) game.audio.play("map_song", 10, true);
        }
        save_game(game);
    } else if (f == 4) {
        if (game.world.room() != "play") {
            game.device.end_game();
        } else {
            open_exit_dialog(game, this);
        }
    }
}

EGGFALL_REGISTER_KIND(SwitchButton);

}  // namespace eggfall
