#include "meta/level_block.hpp"

#include <string>

#include "core/game.hpp"
#include "data/milestones.hpp"
#include "meta/gift_box.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

int box_frame_of_level(int level) {
    const int i = milestone_index(level);
    if (i < 0) return -1;
    // Frames 0 and 1 are closed boxes; from frame 2 on they open onto the items, in milestone
    // order. The milestones without an item keep theirs closed.
    return i < kItemMilestones ? 2 + i : 0;
}

void LevelBlock::create(Game&) {
    set_sprite("spr_level_block");
    image_speed = 0;
    // The page gives the level number after creation; the look follows a frame later.
    alarms[0] = 1;
}

int LevelBlock::look(const Game& game) const {
    const int current = game.state.level;
    return level == current ? 1 : level < current ? 0 : 2;
}

void LevelBlock::alarm(Game& game, int slot) {
    if (slot != 0) return;
    image_index = look(game);
    const int box = box_frame_of_level(level);
    if (box >= 0) {
        GiftBox* b = game.world.create<GiftBox>(x, y);
        b->level = level;
        b->picture = box;
    }
}

void LevelBlock::draw(Game& game, Renderer& r) {
    // Until its look is set (a frame after the page opens) the block shows the look it will
    // take, not that of a passed level.
    if (alarm_running(0)) image_index = look(game);
    draw_self(r);
    draw_set_colour(game, c_white);
    // Three digits take the smaller font so they fit the block at its smallest; a locked
    // block's label sits a little higher, clear of its padlock.
    draw_set_font(game, level >= 100 ? FontId::gui_small : FontId::gui_map);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    const double lift = frame() == 2 ? 2 * image_yscale : 0;
    draw_text(game, r, x, y - lift, std::to_string(level));
}

void LevelBlock::fields(FieldVisitor& v) { v.field("level", level); }

EGGFALL_REGISTER_KIND(LevelBlock);

}  // namespace eggfall
