#include "play/break_counter.hpp"

#include <string>

#include "core/game.hpp"
#include "data/level_table.hpp"
#include "play/target_tracker.hpp"
#include "ui/hud_layout.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

int remaining_breaks(const GameState& gs) { return level_record(gs).break_allowance - gs.broken; }

void BreakCounter::create(Game& game) {
    set_sprite("spr_break_counter");
    // With the other counters, in front of whatever play throws past them (kicked eggs).
    depth = kCounterDepth;
    image_speed = 0;
    x = hud_row(game.state.VIEW_WIDTH).broken_x;
    y = 30;
    blink_wait = 10;
    blink = 1;
}

void BreakCounter::step(Game& game) {
    GameState& gs = game.state;
    --blink_wait;
    const int remaining = remaining_breaks(gs);
    // The egg that uses up the allowance ends the level.
    if (remaining <= 0) gs.stopped = true;
    if (blink_wait <= 0) {
        blink_wait = 10;
        if (remaining <= 5) blink = -blink;
    }
}

void BreakCounter::draw(Game& game, Renderer& r) {
    draw_self(r);
    // Colour only: the font and alignment are whatever the last text chose.
    draw_set_colour(game, blink == 1 ? c_black : c_red);
    const GameState& gs = game.state;
    draw_text(game, r, x + 40, y, std::to_string(remaining_breaks(gs)));
    draw_text(game, r, x + 60, y, " / ");
    draw_text(game, r, x + 80, y, std::to_string(level_record(gs).break_allowance));
}

void BreakCounter::fields(FieldVisitor& v) {
    v.field("blink_wait", blink_wait);
    v.field("blink", blink);
}

EGGFALL_REGISTER_KIND(BreakCounter);

}  // namespace eggfall
