#include "meta/sound_obj.hpp"

#include "core/game.hpp"
#include "meta/menu_board.hpp"
#include "meta/savescr.hpp"
#include "ui/bg_level.hpp"

namespace eggfall {

bool is_map_page(const std::string& room) {
    if (room == "map") return true;
    if (room.size() < 4 || room.size() > 5 || room.compare(0, 3, "map") != 0) return false;
    int page = 0;
    for (size_t i = 3; i < room.size(); ++i) {
        if (room[i] < '0' || room[i] > '9') return false;
        page = page * 10 + (room[i] - '0');
    }
    return room[3] != '0' && page >= 1 && page <= 16;
}

void open_exit_dialog(Game& game, const Instance* keep) {
    game.world.freeze_all_except(keep);
    game.world.unfreeze_kind<bg_level>();
    game.world.create<menu_board>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
}

void sound_obj::create(Game&) {
    set_look("spr_sound_obj", 0, -100);
}

void sound_obj::tap_released(Game& game) {
    GameState& gs = game.state;
    const int f = frame();
    if (f == 0 || f == 2) {
        // The switch decides, not the picture.
        gs.nosound = gs.nosound == 0 ? 1 : 0;
        image_index = gs.nosound ? 2 : 0;
        savescr(game);
    } else if (f == 1 || f == 3) {
        const bool on_map = is_map_page(game.world.room());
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
        if (game.world.room() != "levels") {
            game.device.end_game();
        } else {
            open_exit_dialog(game, this);
        }
    }
}

EGGFALL_REGISTER_KIND(sound_obj);

}  // namespace eggfall
