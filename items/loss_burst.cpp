#include "items/loss_burst.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {
// Ten pictures, two frames each.
constexpr double kSpeed = 0.5;
constexpr int kLastPicture = 9;
}  // namespace

void LossBurst::create(Game&) { set_look("spr_loss_burst", kSpeed, 0); }

void LossBurst::step(Game& game) {
    if (frame() >= kLastPicture) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(LossBurst);

}  // namespace eggfall
