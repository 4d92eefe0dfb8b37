/*
 * Walks the game state for a visitor, passing each listed field by reference under its name, so
 * one list serves both reading and writing. The field's type picks the visitor's overload, and a
 * field becomes reachable by name only through a line here.
 */
#include "core/game_state.hpp"

namespace eggfall {

void visit_fields(GameState& gs, FieldVisitor& v) {
    v.field("VIEW_WIDTH", gs.VIEW_WIDTH);
    v.field("VIEW_HEIGHT", gs.VIEW_HEIGHT);
    v.field("level", gs.level);
    v.field("coins", gs.coins);
    v.field("lives", gs.lives);
    // An int rather than a flag, so 2 is accepted as well; music plays only at 0.
    v.field("music_off", gs.music_off);
    v.field("sound_off", gs.sound_off);
    v.field("review_done", gs.review_done);
    v.field("group_first", gs.group_first);
    v.field("group_last", gs.group_last);
    v.field("unlock_due", gs.unlock_due);
    v.field("catch_hint_done", gs.catch_hint_done);
    v.field("caught", gs.caught);
    v.field("broken", gs.broken);
    v.field("stopped", gs.stopped);
    v.field("target_reached", gs.target_reached);
    v.field("wave", gs.wave);
    v.field("burst_spacing", gs.burst_spacing);
    v.field("catch_shelf", gs.catch_shelf);
    v.field("frozen_shelf", gs.frozen_shelf);
    v.field("blinking_shelf", gs.blinking_shelf);
    v.field("mixed_speeds_on", gs.mixed_speeds_on);
    v.field("speed0", gs.speed0);
    v.field("speed1", gs.speed1);
    v.field("speed2", gs.speed2);
    v.field("speed3", gs.speed3);
    v.field("extra_baskets_out", gs.extra_baskets_out);
    v.field("big_basket_out", gs.big_basket_out);
    v.field("basket_locked", gs.basket_locked);
    v.field("loss_size", gs.loss_size);
    v.field("reward", gs.reward);
    // A list: SetVisitor finds it by name but refuses to set it.
    v.field("board_items", gs.board_items);
    v.field("coins_earned", gs.coins_earned);
    // Counted in frames: at F = 60, setting 600 leaves ten seconds.
    v.field("time_left", gs.time_left);
    v.field("roll_speed", gs.roll_speed);
    v.field("laying_shelf", gs.laying_shelf);
    v.field("basket_at", gs.basket_at);
    v.field("tap_mode", gs.tap_mode);
    v.field("pad_held", gs.pad_held);
    v.field("held_spot", gs.held_spot);
    v.field("basket_to_x", gs.basket_to_x);
    v.field("basket_to_y", gs.basket_to_y);
}

}  // namespace eggfall
