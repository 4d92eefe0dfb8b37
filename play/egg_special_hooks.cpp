#include "play/egg_special_hooks.hpp"

#include "core/collision.hpp"
#include "core/game.hpp"
#include "play/egg_obj_right.hpp"

namespace eggfall {

namespace {

constexpr double kItemAbove = 25;
constexpr int kPoolItemLimit = 3;

SpecialCatchRules& catch_rules() {
    static SpecialCatchRules rules;
    return rules;
}

// The item kind when this build has it; kinds register before the game starts.
const KindInfo* item_kind() {
    static const KindInfo* info = find_kind(kSpecialItemKind);
    return info;
}

template <class Fn>
void each_item(Game& game, Fn&& fn) {
    const KindInfo* info = item_kind();
    if (!info) return;
    World& w = game.world;
    for (size_t i = 0; i < w.size(); ++i) {
        Instance* inst = w.at(i);
        if (inst->active() && &inst->kind() == info) {
            if (!fn(*inst)) return;
        }
    }
}

// Puts a hidden item of the given kind (or of the pool draw its creation makes, kind < 0)
// on the egg. Without the item kind in the build there is nothing to attach.
void attach_item(Game& game, egg_obj_right& egg, int kind) {
    if (!item_kind()) return;
    Instance* item = game.world.create_by_name(kSpecialItemKind, egg.x, egg.y - kItemAbove);
    if (!item) return;
    item->visible = false;
    if (kind >= 0) item->image_index = kind;
    egg.special = true;
    egg.L = item->id();
}

}  // namespace

bool register_special_catch_rules(const SpecialCatchRules& rules) {
    catch_rules() = rules;
    return true;
}

Instance* egg_item(Game& game, const egg_obj_right& egg) {
    if (!egg.special) return nullptr;
    return game.world.find(egg.L);
}

void egg_attach_multiplier(Game& game, egg_obj_right& egg) {
    if (egg.special) return;
    // Two draws in a row: one in three, then one in ten; a hit is one egg in thirty.
    if (game.rng.below(3) != 2) return;
    if (game.rng.below(10) != 0) return;
    static constexpr int multipliers[15] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 9, 9, 9, 99};
    const int m = multipliers[game.rng.below(15)];
    // sp_x2 .. sp_x99 are kinds 8 .. 11.
    const int kind = m == 2 ? 8 : m == 3 ? 9 : m == 9 ? 10 : 11;
    attach_item(game, egg, kind);
}

void egg_attach_pool(Game& game, egg_obj_right& egg) {
    if (egg.fromflying_egg || egg.special) return;
    if (game.rng.below(10) != 0) return;
    // The limit counts every item out, hidden ones and those on flown or kicked eggs.
    if (special_item_count(game) >= kPoolItemLimit) return;
    attach_item(game, egg, -1);
}

void egg_reveal_item(Game& game, egg_obj_right& egg) {
    if (Instance* item = egg_item(game, egg)) item->visible = true;
}

void egg_catch_item(Game& game, egg_obj_right& egg) {
    Instance* item = egg_item(game, egg);
    if (!item) return;
    const SpecialCatchRules& rules = catch_rules();
    // A surprise is known by its running animation; it turns into its real kind only now.
    if (item->image_speed != 0) {
        item->image_speed = 0;
        if (rules.resolve_surprise) rules.resolve_surprise(game, *item);
    }
    game.state.special_lineid = egg.egg_id;
    if (rules.dispatch) {
        rules.dispatch(game, *item);
    } else {
        game.log("a special item of kind " + std::to_string(item->frame()) +
                 " was caught, but this build has no special effects; it has no effect");
    }
    game.world.destroy(item);
}

void egg_remove_item(Game& game, egg_obj_right& egg) {
    if (Instance* item = egg_item(game, egg)) game.world.destroy(item);
}

void egg_carry_item(Game& game, egg_obj_right& egg) {
    Instance* item = egg_item(game, egg);
    if (!item) return;
    egg.special_id = item->frame();
    item->x = egg.x;
    item->y = egg.y - kItemAbove;
}

int special_item_count(Game& game) {
    int n = 0;
    each_item(game, [&](Instance&) { return ++n, true; });
    return n;
}

bool special_item_within(Game& game, double cx, double cy, double radius) {
    bool found = false;
    each_item(game, [&](Instance& item) {
        found = circle_meets_box(cx, cy, radius, World::box_of(item));
        return !found;
    });
    return found;
}

}  // namespace eggfall
