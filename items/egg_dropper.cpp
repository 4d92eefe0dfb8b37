#include "items/egg_dropper.hpp"

#include <array>

#include "core/game.hpp"
#include "items/dropped_egg.hpp"

namespace eggfall {

namespace {
// Frames after the dropper's creation at which an egg falls: three for a loss of 5, seven
// for a loss of 20.
constexpr std::array<int, 3> kFewAt{1, 5, 10};
constexpr std::array<int, 7> kManyAt{1, 5, 10, 15, 20, 25, 30};
}  // namespace

void EggDropper::create(Game& game) {
    depth = 0;
    if (game.state.loss_size == 5) {
        for (size_t i = 0; i < kFewAt.size(); ++i) alarms[static_cast<int>(i)] = kFewAt[i];
    } else {
        for (size_t i = 0; i < kManyAt.size(); ++i) alarms[static_cast<int>(i)] = kManyAt[i];
    }
}

void EggDropper::alarm(Game& game, int) {
    game.world.create<DroppedEgg>(x, y);
    // Its work is done with the last egg.
    for (int slot = 0; slot < kAlarms; ++slot)
        if (alarm_running(slot)) return;
    game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(EggDropper);

}  // namespace eggfall
