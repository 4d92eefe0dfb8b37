#include "play/target_tracker.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "data/level_table.hpp"
#include "play/target_bar.hpp"
#include "ui/hud_layout.hpp"

namespace eggfall {

int target_eggs(const GameState& gs) { return level_record(gs).target_eggs; }

void TargetTracker::create(Game&) {
    image_speed = 0;
    // The bar comes in the first frame, once the level table is surely installed.
    alarms[0] = 1;
}

void TargetTracker::alarm(Game& game, int slot) {
    if (slot != 0) return;
    const GameState& gs = game.state;
    bar_ = game.world.create<TargetBar>(gs.VIEW_WIDTH / 2, hud_row(gs.VIEW_WIDTH).bar_y)->id();
    eggs_per_segment = target_eggs(gs) / 5.0;
    if (eggs_per_segment <= 0)
        game.log("target bar: level " + std::to_string(gs.level) +
                 " has no target; the bar stays dark");
}

void TargetTracker::step(Game& game) {
    TargetBar* bar = game.world.find<TargetBar>(bar_);
    if (!bar) return;
    const double lit = eggs_per_segment > 0 ? std::trunc(game.state.caught / eggs_per_segment) : 0;
    segments_lit = static_cast<int>(std::max(0.0, lit));
    // Eggs beyond the target (a multiplier can overshoot it) keep the bar full.
    bar->image_index = std::min(segments_lit, 5);
}

void TargetTracker::fields(FieldVisitor& v) {
    v.field("eggs_per_segment", eggs_per_segment);
    v.field("segments_lit", segments_lit);
}

EGGFALL_REGISTER_KIND(TargetTracker);

}  // namespace eggfall
