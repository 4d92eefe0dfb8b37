#include "items/wall.hpp"

#include "core/game.hpp"
#include "items/effect_times.hpp"

namespace eggfall {

void Wall::create(Game&) {
    set_look("spr_wall", 0, -10);
    counter = kWallSteadyFrames;
    alarms[0] = kWallFrames;
}

void Wall::step(Game&) {
    --counter;
    if (counter <= 0 && !alarm_running(1)) alarms[1] = kGoingBlinkFrames;
}

void Wall::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
    else if (slot == 1) visible = !visible;
}

void Wall::fields(FieldVisitor& v) {
    v.field("wall_id", wall_id);
    v.field("counter", counter);
}

EGGFALL_REGISTER_KIND(Wall);

}  // namespace eggfall
