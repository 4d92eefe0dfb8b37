#include "play/side_pad.hpp"

#include "core/game.hpp"

namespace eggfall {

void SidePad::create(Game&) { set_look("spr_side_pad", 0, -10); }

void SidePad::choose(Game& game) {
    GameState& gs = game.state;
    if (gs.basket_locked) return;
    gs.tap_mode = false;
    gs.pad_held = true;
    gs.held_spot = spot;
}

void SidePad::pressed(Game& game) { choose(game); }

void SidePad::key_pressed(Game& game, GameKey key) {
    static constexpr GameKey zones[] = {GameKey::zone0, GameKey::zone1, GameKey::zone2,
                                        GameKey::zone3};
    if (spot >= 0 && spot < 4 && key == zones[spot]) {
        choose(game);
        return;
    }
    // A step from where the basket is going: the side zone chosen last (this frame's included),
    // otherwise where it stands. Ids run left upper, left lower, right upper, right lower.
    const GameState& gs = game.state;
    const int from = (!gs.tap_mode && gs.pad_held) ? gs.held_spot : gs.basket_at;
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
    if (spot == right * 2 + lower) choose(game);
}

void SidePad::draw(Game&, Renderer& r) {
    // One picture per shelf: its arrow points at that shelf's end.
    image_index = spot;
    draw_self(r);
}

void SidePad::fields(FieldVisitor& v) { v.field("spot", spot); }

EGGFALL_REGISTER_KIND(SidePad);

}  // namespace eggfall
