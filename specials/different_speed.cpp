#include "specials/different_speed.hpp"

#include "core/game.hpp"
#include "play/egg_obj_right.hpp"

namespace eggfall {

namespace {
constexpr int kFrames = 500;
constexpr int kFlickerFrames = 50;
// Egg pictures: the usual look and the mixed-speed look.
constexpr int kPlainLook = 0;
constexpr int kMixedLook = 1;
}  // namespace

void different_speed::create(Game& game) {
    depth = 0;
    game.state.differentspeed = true;
    game.world.each<egg_obj_right>([](egg_obj_right& e) { e.image_index = kMixedLook; });
    alarms[0] = 1;
    counter = kFrames;
}

void different_speed::alarm(Game& game, int slot) {
    if (slot != 0) return;
    GameState& gs = game.state;
    Random& r = game.rng;
    // The outer upper shelves run fast, the lower ones anywhere from crawl to quick.
    gs.speed0 = r.choose({5, 4});
    gs.speed1 = r.choose({3, 2, 4, 1});
    gs.speed2 = r.choose({5, 4});
    gs.speed3 = r.choose({4, 3, 2, 5});
}

void different_speed::step(Game& game) {
    World& w = game.world;
    if (--counter <= 0) {
        game.state.differentspeed = false;
        w.each<egg_obj_right>([](egg_obj_right& e) { e.image_index = kPlainLook; });
        w.destroy(this);
        return;
    }
    // The flicker warns that the shelves are about to fall back into step.
    if (counter <= kFlickerFrames) {
        w.each<egg_obj_right>([](egg_obj_right& e) {
            e.image_index = e.frame() == kMixedLook ? kPlainLook : kMixedLook;
        });
    }
}

void different_speed::fields(FieldVisitor& v) { v.field("counter", counter); }

EGGFALL_REGISTER_KIND(different_speed);

}  // namespace eggfall
