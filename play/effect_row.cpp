#include "play/effect_row.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game.hpp"
#include "data/item_tables.hpp"
#include "ui/hud_layout.hpp"

namespace eggfall {

namespace {
// With the counters, in front of everything play draws.
constexpr int kDepth = kCounterDepth;
// The ring's pictures: picture k shows (k + 1) / 32 of the ring.
constexpr int kRingSteps = 32;
}  // namespace

void EffectRow::create(Game&) {
    set_look("spr_effect_ring", 0, kDepth);
    shown = 0;
}

void EffectRow::step(Game& game) {
    std::array<RunningEffect, kMaxRunningEffects> now{};
    const int n = item_hooks(game).running_effects(game, now.data(), kMaxRunningEffects);
    // Those still running keep their places, with their new times; those that ended go; new
    // ones join at the end.
    int kept = 0;
    for (int i = 0; i < shown; ++i) {
        for (int j = 0; j < n; ++j) {
            if (now[j].kind != effects[i].kind) continue;
            effects[kept++] = now[j];
            break;
        }
    }
    for (int j = 0; j < n && kept < kMaxRunningEffects; ++j) {
        const bool known =
            std::any_of(effects.begin(), effects.begin() + kept,
                        [&](const RunningEffect& e) { return e.kind == now[j].kind; });
        if (!known) effects[kept++] = now[j];
    }
    shown = kept;
}

void EffectRow::draw(Game& game, Renderer& r) {
    static const Sprite* const icons = sprite_named("spr_board_icon");
    for (int i = 0; i < shown; ++i) {
        const RunningEffect& e = effects[i];
        const HudSlot at = effect_slot(game.state.VIEW_WIDTH, i);
        const double part =
            std::clamp(static_cast<double>(e.left) / std::max(1, e.total), 0.0, 1.0);
        const int step =
            std::clamp(static_cast<int>(std::ceil(part * kRingSteps)) - 1, 0, kRingSteps - 1);
        if (sprite && sprite->drawable()) r.draw_sprite(*sprite, step, at.x, at.y, 1, 1, 0, 1);
        const int icon = preview_icon(e.kind);
        if (icon >= 0 && icons->drawable()) {
            const double k = kEffectIcon / icons->width;
            r.draw_sprite(*icons, icon, at.x, at.y, k, k, 0, 1);
        }
    }
}

void EffectRow::fields(FieldVisitor& v) {
    // The kinds shown, in order, and the frames each has left: what a dump reads. Setting them
    // from a script changes nothing; the row reads the effects afresh every frame.
    std::vector<int> kinds, left;
    for (int i = 0; i < shown; ++i) {
        kinds.push_back(effects[i].kind);
        left.push_back(effects[i].left);
    }
    v.field("kinds", kinds);
    v.field("left", left);
}

EGGFALL_REGISTER_KIND(EffectRow);

}  // namespace eggfall
