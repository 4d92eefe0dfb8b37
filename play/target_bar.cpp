#include "play/target_bar.hpp"

#include "core/checked_number.hpp"

#include <string>

#include "core/game.hpp"
#include "play/target_tracker.hpp"
#include "ui/hud_layout.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void TargetBar::create(Game&) {
    set_sprite("spr_target_bar");
    // With the other counters, in front of whatever play throws past them (kicked eggs).
    depth = kCounterDepth;
    image_speed = 0;
    sounded_segments = 0;
}

void TargetBar::step(Game& game) {
    // The lit count as set, not as the picture can show it.
    const int lit = clamped_integer<int>(image_index);
    if (lit == sounded_segments) return;
    if (game.state.sound_off == 0) {
        // Which of the chimes plays is decoration; it must not disturb the gameplay draws.
        static const char* const kChimes[] = {"shimmer", "sparkle", "pop",       "strum",
                                              "ding",    "whoosh",  "coin_chip", "hop"};
        game.play_sound(kChimes[game.cosmetic_rng.below(8)], 10);
    }
    sounded_segments = lit;
}

void TargetBar::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_font(game, FontId::gui_small);
    draw_set_colour(game, c_black);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_text(game, r, x - 30, y + 20, std::to_string(game.state.caught));
    draw_text(game, r, x, y + 20, " / ");
    draw_text(game, r, x + 30, y + 20, std::to_string(target_eggs(game.state)));
}

void TargetBar::fields(FieldVisitor& v) { v.field("sounded_segments", sounded_segments); }

EGGFALL_REGISTER_KIND(TargetBar);

}  // namespace eggfall
