#include "play/catch_hint.hpp"

#include <cmath>
#include <limits>

#include "core/game.hpp"
#include "play/basket_spot.hpp"
#include "play/egg.hpp"
#include "ui/game_texts.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

namespace {
// In front of the shelves and the basket, behind the eggs, which fall through it.
constexpr int kDepth = 6;
// Where the pieces stand from the catching place: the glow where the basket catches; the
// hand a little toward the middle, clear of the eggs falling off the shelf's end, its
// fingertip turned to the glow; the label above the hand.
constexpr double kGlowBelow = 10;
constexpr double kHandIn = 24;
constexpr double kHandAbove = 12;
constexpr double kHandTurn = 25;
constexpr double kLabelIn = 34;
constexpr double kLabelAbove = 70;
// The hand bobs a few pixels; the glow pulses. (One picture whose opacity moves: a browser
// page that keeps its pictures scaled for the screen keeps one, not one for each step.)
constexpr double kBob = 4;
constexpr double kBobSpeed = 0.15;
constexpr double kGlowLow = 0.55;
// Once the basket stands there the hint steps back, but stays until the egg is caught.
constexpr double kDoneAlpha = 0.35;
// Where the shelves end, from the middle of the view, and how far below its catching place
// an egg is past catching.
constexpr double kShelfEnd = 100;
constexpr double kMissedBelow = 40;

// Frames until the egg leaves its shelf's end: the soonest of them is the one to catch next.
double frames_to_end(const Game& game, const Egg& e, double spot_y) {
    if (e.frozen || e.taken || !e.visible || e.y > spot_y + kMissedBelow)
        return std::numeric_limits<double>::infinity();
    const double mid = game.state.VIEW_WIDTH / 2;
    const double left = e.shelf == 0 || e.shelf == 1;
    const double to_go = left ? (mid - kShelfEnd) - e.x : e.x - (mid + kShelfEnd);
    return std::max(0.0, to_go) / std::max(0.5, e.speed);
}
}  // namespace

bool catch_hint_wanted(const GameState& gs) { return gs.level == 1 && !gs.catch_hint_done; }

void CatchHint::create(Game&) {
    set_look("spr_hint_ring", 0, kDepth);
    visible = false;
    text = kHintTap;
}

void CatchHint::step(Game& game) {
    ++age_;
    GameState& gs = game.state;
    if (gs.caught > 0) {
        gs.catch_hint_done = true;
        game.world.destroy(this);
        return;
    }
    double spot_x[4] = {0, 0, 0, 0}, spot_y[4] = {0, 0, 0, 0};
    game.world.each<BasketSpot>([&](BasketSpot& s) {
        if (s.spot >= 0 && s.spot < 4) spot_x[s.spot] = s.x, spot_y[s.spot] = s.y;
    });
    double soonest = std::numeric_limits<double>::infinity();
    int next = -1;
    game.world.each<Egg>([&](Egg& e) {
        if (e.shelf < 0 || e.shelf > 3) return;
        const double t = frames_to_end(game, e, spot_y[e.shelf]);
        if (t < soonest) soonest = t, next = e.shelf;
    });
    // It stays where it pointed while no egg is in sight, so it does not flicker between eggs.
    if (next >= 0) shelf = next;
    visible = shelf >= 0;
    if (shelf < 0) return;
    x = spot_x[shelf];
    y = spot_y[shelf] + kGlowBelow;
    switch (game.last_input) {
        case InputKind::keyboard:
            text = hint_for_key(shelf);
            break;
        case InputKind::pad:
            text = hint_for_pad(shelf);
            break;
        case InputKind::touch:
            text = kHintTap;
            break;
    }
}

void CatchHint::draw(Game& game, Renderer& r) {
    if (!visible) return;
    const GameState& gs = game.state;
    const bool there = gs.basket_at == shelf && (gs.tap_mode || gs.pad_held);
    const double alpha = there ? kDoneAlpha : 1.0;
    const double pulse = 0.5 + 0.5 * std::sin(age_ * kBobSpeed);
    image_alpha = alpha * (kGlowLow + (1 - kGlowLow) * pulse);
    draw_self(r);
    static const Sprite* const hand = sprite_named("spr_hint_hand");
    static const Sprite* const bubble = sprite_named("spr_hint_bubble");
    const double bob = kBob * std::sin(age_ * kBobSpeed);
    const double top = y - kGlowBelow;
    // Toward the middle: rightward from a left shelf's end, leftward from a right one's.
    const double in = shelf < 2 ? 1 : -1;
    const double lx = x + in * kLabelIn, ly = top - kLabelAbove + bob;
    if (hand->drawable())
        r.draw_sprite(*hand, 0, x + in * kHandIn, top - kHandAbove + bob, 1, 1, -in * kHandTurn,
                      alpha);
    if (bubble->drawable()) r.draw_sprite(*bubble, 0, lx, ly, 1, 1, 0, alpha);
    OwnTextStyle own(game);
    draw_set_font(game, FontId::gui_small);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_set_colour(game, 0x1f3a5b);
    draw_text(game, r, lx, ly, text);
}

void CatchHint::fields(FieldVisitor& v) {
    v.field("shelf", shelf);
    v.field("text", text);
}

EGGFALL_REGISTER_KIND(CatchHint);

}  // namespace eggfall
