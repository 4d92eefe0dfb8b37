#include "meta/page_arrow.hpp"

#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "meta/map_pages.hpp"

namespace eggfall {

void PageArrow::create(Game&) {
    set_look("spr_page_arrow", 0, -10);
    persistent = true;
    alarms[0] = 1;
}

void PageArrow::alarm(Game& game, int slot) {
    if (slot != 0) return;
    const int level = game.state.level;
    // Pages 1-16 only: a level on the first page, or beyond the last block, stays put.
    if (level <= kPageLevels || level > kLastPlayableLevel) return;
    const std::string page = map_page_name((level - 1) / kPageLevels);
    // The two arrows fire one after the other; the second finds the page already open.
    if (game.world.room() == page) return;
    game.world.unfreeze_all();
    game.world.goto_room(page);
}

bool PageArrow::shown(Game& game) const {
    const std::string& room = game.world.room();
    if (room == "play") return false;
    return !(frame() == 1 && room == "map");
}

void PageArrow::step(Game& game) { visible = shown(game); }

void PageArrow::draw(Game& game, Renderer& r) {
    if (shown(game)) draw_self(r);
}

void PageArrow::tap_released(Game& game) {
    // Visibility is decided in the step; a tap in the first frame of a page must not use the
    // previous page's decision.
    if (!visible || !shown(game)) return;
    const int page = map_page_index(game.world.room());
    if (page < 0) return;
    const int next = frame() == 0 ? page + 1 : page - 1;
    if (next < 0 || next >= kMapPages) return;
    game.world.unfreeze_all();
    game.world.goto_room(map_page_name(next));
}

EGGFALL_REGISTER_KIND(PageArrow);

}  // namespace eggfall
