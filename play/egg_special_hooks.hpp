#pragma once
// Where an egg meets its special item: attaching one, revealing it, the catch, the removal
// with the egg and carrying it along. The item kind lives with the special items; the egg
// reaches it by kind name and by the id it holds, so the egg works whether or not that kind
// is part of the build.

#include "core/instance.hpp"

namespace eggfall {

class Game;
class egg_obj_right;

inline constexpr const char* kSpecialItemKind = "special_obj";

// The egg's item while it still exists (and is not frozen), or nullptr.
Instance* egg_item(Game& game, const egg_obj_right& egg);

// Alarm 0 of the egg: one egg in 30 gets a multiplier item (x2, x3, x9 or x99).
void egg_attach_multiplier(Game& game, egg_obj_right& egg);
// Alarm 2 of the egg: one egg in 10 gets an item from the level's pool while fewer than
// three items are out; never an egg made by a kicked egg landing.
void egg_attach_pool(Game& game, egg_obj_right& egg);
// The egg became visible: its item shows too.
void egg_reveal_item(Game& game, egg_obj_right& egg);
// The egg was caught (and has already left play): a surprise resolves, the shelf is noted
// in special_lineid, the item's effect is dispatched and the item goes.
void egg_catch_item(Game& game, egg_obj_right& egg);
// The egg broke or was taken: its item goes without effect.
void egg_remove_item(Game& game, egg_obj_right& egg);
// End of the egg's frame: the item rides 25 pixels above it and the egg notes its kind.
void egg_carry_item(Game& game, egg_obj_right& egg);

// Special items in the room, hidden ones included.
int special_item_count(Game& game);
// Any item whose box meets the circle (the hens' warning).
bool special_item_within(Game& game, double cx, double cy, double radius);

// What the special items add at a catch: resolving a surprise, and the dispatch of the
// item's effect. They register themselves when they are part of the build.
struct SpecialCatchRules {
    void (*resolve_surprise)(Game& game, Instance& item) = nullptr;
    void (*dispatch)(Game& game, Instance& item) = nullptr;
};
bool register_special_catch_rules(const SpecialCatchRules& rules);

}  // namespace eggfall
