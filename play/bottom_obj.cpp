#include "play/bottom_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void bottom_obj::create(Game&) { set_look("spr_bottom", 0, -10); }

void bottom_obj::choose(Game& game) {
    GameState& gs = game.state;
    if (gs.nomovebasket) return;
    gs.move_by_tap = false;
    gs.moveto = true;
    gs.movetoid = bot_id;
}

void bottom_obj::pressed(Game& game) { choose(game); }

void bottom_obj::key_pressed(Game& game, GameKey key) {
    static constexpr GameKey zones[] = {GameKey::zone0, GameKey::zone1, GameKey::zone2,
                                        GameKey::zone3};
    if (bot_id >= 0 && bot_id < 4 && key == zones[bot_id]) {
        choose(game);
        return;
    }
    // A step from where the basket is going: the side zone chosen last (this frame's included),
    // otherwise where it stands. Ids run left upper, left lower, right upper, right lower.
    const GameState& gs = game.state;
    const int from = (!gs.move_by_tap && gs.moveto) ? gs.movetoid : gs.basketid;
    int right = from >= 2 ? 1 : 0, lower = from % 2;
    switch (key) {
        case GameKey::up:
            lower = 0;
            break;
        case GameKey::down:
            lower = 1;
            break;
        case GameKey::left:
            right = 0;
            break;
        case GameKey::right:
            right = 1;
            break;
        default:
            return;
    }
    if (bot_id == right * 2 + lower) choose(game);
}

void bottom_obj::draw(Game&, Renderer& r) {
    // One picture per shelf: its arrow points at that shelf's end.
    image_index = bot_id;
    draw_self(r);
}

void bottom_obj::fields(FieldVisitor& v) { v.field("bot_id", bot_id); }

EGGFALL_REGISTER_KIND(bottom_obj);

}  // namespace eggfall
