/*
 * Works as an unseen tap target: a tap released on it sends the baskets to its position and
 * records its location_id as basketid.
 */
#include "play/move_basket_obj.hpp"

#include "core/game.hpp"
#include "play/basket_obj.hpp"

namespace eggfall {

void move_basket_obj::create(Game& game) {
    set_sprite("spr_move_basket");
    visible = false;
    game.state.move_by_tap = false;
}

void move_basket_obj::tap_released(Game& game) {
    GameState& gs = game.state;
    // A tap during the lock is dropped, not kept for later, so the earlier target and basketid
    // stay as they were.
    if (gs.nomovebasket) return;
    gs.move_by_tap = true;
    gs.target_x = x;
    gs.target_y = y;
    move_baskets(game, gs.target_x, gs.target_y, 30);
    gs.basketid = location_id;
}

void move_basket_obj::fields(FieldVisitor& v) { v.field("location_id", location_id); }

EGGFALL_REGISTER_KIND(move_basket_obj);

}  // namespace eggfall
