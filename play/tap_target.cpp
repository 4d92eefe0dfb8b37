#include "play/tap_target.hpp"

#include "core/game.hpp"
#include "play/basket.hpp"

namespace eggfall {

void TapTarget::create(Game& game) {
    set_sprite("spr_tap_target");
    visible = false;
    game.state.move_by_tap = false;
}

void TapTarget::tap_released(Game& game) {
    GameState& gs = game.state;
    if (gs.nomovebasket) return;
    gs.move_by_tap = true;
    gs.target_x = x;
    gs.target_y = y;
    move_baskets(game, gs.target_x, gs.target_y, 30);
    gs.basketid = location_id;
}

void TapTarget::fields(FieldVisitor& v) { v.field("location_id", location_id); }

EGGFALL_REGISTER_KIND(TapTarget);

}  // namespace eggfall
