// Program start: the view size first, then the objects that live for the whole run,
// then the first room.
#include "core/game.hpp"
#include "core/room.hpp"
#include "core/scaling_obj.hpp"

namespace eggfall {

void run_startup(Game& game) {
    game.world.create<scaling_obj>(0, 0);
    // Persistent objects of the other folders, created in this order when they exist.
    for (const char* kind : {"progress", "ads_obj", "pause_menu"}) {
        if (find_kind(kind)) {
            if (Instance* inst = game.world.create_by_name(kind, 0, 0)) inst->persistent = true;
        }
    }
    game.world.goto_room(find_room("loading") ? "loading" : "levels");
}

}  // namespace eggfall
