#include "play/target_GUI_check.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "play/target_bar.hpp"
#include "ui/hud_layout.hpp"

namespace eggfall {

int target_eggs(const GameState& gs) { return gs.tarno[gs.record_level()][0]; }

void target_GUI_check::create(Game&) {
    image_speed = 0;
    // The bar comes in the first frame, once the level table is surely installed.
    alarms[0] = 1;
}

void target_GUI_check::alarm(Game& game, int slot) {
    if (slot != 0) return;
    const GameState& gs = game.state;
    bar_ = game.world.create<target_bar>(gs.VIEW_WIDTH / 2, hud_row(gs.VIEW_WIDTH).bar_y)->id();
    basevalue = target_eggs(gs) / 5.0;
    if (basevalue <= 0)
        game.log("target bar: level " + std::to_string(gs.levelpro) +
                 " has no target; the bar stays dark");
}

void target_GUI_check::step(Game& game) {
    target_bar* bar = game.world.find<target_bar>(bar_);
    if (!bar) return;
    const double lit = basevalue > 0 ? std::trunc(game.state.eggs / basevalue) : 0;
    notolight = static_cast<int>(std::max(0.0, lit));
    // Eggs beyond the target (a multiplier can overshoot it) keep the bar full.
    bar->image_index = std::min(notolight, 5);
}

void target_GUI_check::fields(FieldVisitor& v) {
    v.field("basevalue", basevalue);
    v.field("notolight", notolight);
}

EGGFALL_REGISTER_KIND(target_GUI_check);

}  // namespace eggfall
