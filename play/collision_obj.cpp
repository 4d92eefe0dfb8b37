#include "play/collision_obj.hpp"

#include "core/game.hpp"
#include "play/collision_line_left_obj.hpp"
#include "play/collision_line_obj.hpp"
#include "play/egg_generator.hpp"
#include "play/level_room_obj1.hpp"

namespace eggfall {

namespace {
constexpr double kFallSpeed = 5;
constexpr double kProbeRadius = 3;
}  // namespace

void collision_obj::create(Game&) {
    set_sprite("spr_collision_marker");
    image_speed = 0;
    visible = false;
    collision_id = 0;
}

void collision_obj::step(Game& game) {
    World& w = game.world;
    y += kFallSpeed;
    if (y >= game.state.VIEW_HEIGHT) {
        w.destroy(this);
        return;
    }
    // Both markers of a side start at the same point: the one of the lower shelf passes
    // through the upper line because that line is not its own.
    if (auto* line = w.circle_meets<collision_line_obj>(x, y, kProbeRadius)) {
        if (line->collision_id == collision_id) land(game, true);
        return;
    }
    if (auto* line = w.circle_meets<collision_line_left_obj>(x, y, kProbeRadius)) {
        if (line->collision_id == collision_id) land(game, false);
    }
}

void collision_obj::land(Game& game, bool right_side) {
    World& w = game.world;
    w.destroy(this);
    auto* hen = w.create<level_room_obj1>(x, y);
    hen->hen_id = collision_id;
    // The lower hens draw in front of the upper ones.
    hen->depth = (collision_id == 0 || collision_id == 2) ? -8 : -9;
    auto* gen = w.create<egg_generator>(right_side ? x + 15 : x - 15, y - 40);
    gen->generator_id = collision_id;
}

void collision_obj::fields(FieldVisitor& v) { v.field("collision_id", collision_id); }

EGGFALL_REGISTER_KIND(collision_obj);

}  // namespace eggfall
