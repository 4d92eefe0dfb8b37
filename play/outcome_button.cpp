#include "play/outcome_button.hpp"

#include <string>

#include "core/checked_number.hpp"
#include "core/game.hpp"
#include "meta/level_page.hpp"
#include "meta/lives.hpp"
#include "play/ad_requests.hpp"
#include "play/level_continue.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void OutcomeButton::create(Game& game) {
    set_look("spr_outcome_button", 0, -3);
    // Every outcome button comes up from just below the view, wherever it was made.
    y = game.state.VIEW_HEIGHT + 50;
}

void OutcomeButton::step(Game& game) {
    // Comes to rest at view height - 100, 5 frames after it appears.
    if (y > game.state.VIEW_HEIGHT - 80) y -= 30;
}

void OutcomeButton::tap_released(Game& game) {
    game.play_sound("click", 20);
    // A further tap starts the delay again, so a double tap acts once.
    alarms[0] = 10;
}

void OutcomeButton::key_pressed(Game& game, GameKey key) {
    // The screen's main button: next after a win, retry after a fail; only once it has come
    // up, so a confirm pressed in play as the level ends does not skip the screen.
    const int f = static_cast<int>(image_index);
    const bool resting = y <= game.state.VIEW_HEIGHT - 80;
    if (key == GameKey::confirm && resting && (f == next || f == retry)) tap_released(game);
}

void OutcomeButton::draw(Game& game, Renderer& r) {
    draw_self(r);
    if (static_cast<int>(image_index) != coin_continue) return;
    const TextStyle kept = game.text;
    draw_set_font(game, FontId::gui_small);
    draw_set_colour(game, c_white);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_text(game, r, x, y + 56, "You have " + std::to_string(game.state.coins) + " coins");
    game.text = kept;
}

void OutcomeButton::alarm(Game& game, int slot) {
    if (slot != 0) return;
    GameState& gs = game.state;
    World& w = game.world;
    // The chosen frame, read from the index itself so that the action never depends on
    // whether the picture has loaded.
    switch (clamped_integer<int>(image_index)) {
        case next:
            w.unfreeze_all();
            goto_level_page(game);
            if (game.ads.interstitial_loaded()) {
                if (AdRequests* asked = game.service<AdRequests>()) asked->interstitial = true;
                game.ads.show_interstitial();
            }
            break;
        case retry:
            spend_life(game, LifeSpent::retry);
            break;
        case video_continue:
            gs.reward = reward_continue;
            // The ads controller grants the continue when the video pays out.
            if (game.ads.rewarded_loaded()) game.ads.show_rewarded();
            break;
        case map:
            spend_life(game, LifeSpent::back_to_map);
            break;
        case coin_continue:
            // The fail screen decided the offer; this only keeps the coins from going below 0
            // should they have changed since (a script's doing).
            if (gs.coins < kContinueCoins) {
                game.log("coin continue: " + std::to_string(gs.coins) +
                         " coins are not enough; the fail screen stays");
                break;
            }
            // Not saved here: the next save stores the coins.
            gs.coins -= kContinueCoins;
            level_continue(game);
            break;
        default:
            break;
    }
}

EGGFALL_REGISTER_KIND(OutcomeButton);

}  // namespace eggfall
