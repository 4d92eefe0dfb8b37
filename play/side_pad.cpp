#include "play/side_pad.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {
// How long a press shows on the pad.
constexpr std::uint64_t kPressFrames = 18;
}  // namespace

void SidePad::create(Game&) { set_look("spr_side_pad", 0, -10); }

void SidePad::choose(Game& game) {
    GameState& gs = game.state;
    if (gs.basket_locked) return;
    gs.tap_mode = false;
    gs.pad_held = true;
    gs.held_spot = spot;
    chosen_at_ = game.frame_count();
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

void SidePad::draw(Game& game, Renderer& r) {
    // One picture per shelf: its arrow points at that shelf's end. At rest only an outline,
    // so the eggs and items rolling through it stay in plain sight; a press fills it for a
    // moment, fading out.
    const int at_rest = spot >= 0 && spot < 4 ? spot : 0;
    image_index = at_rest;
    draw_self(r);
    const std::uint64_t since = game.frame_count() - chosen_at_;
    if (chosen_at_ == 0 || since >= kPressFrames) return;
    const double fade = 1.0 - static_cast<double>(since) / kPressFrames;
    r.draw_sprite(*sprite, at_rest + 4, x, y, image_xscale, image_yscale, image_angle, fade);
}

void SidePad::fields(FieldVisitor& v) { v.field("spot", spot); }

EGGFALL_REGISTER_KIND(SidePad);

}  // namespace eggfall
