#include "items/mixed_speeds.hpp"

#include "core/game.hpp"
#include "play/egg.hpp"

namespace eggfall {

namespace {
constexpr int kFrames = 500;
constexpr int kFlickerFrames = 50;
// Egg pictures: the usual look and the mixed-speed look.
constexpr int kPlainLook = 0;
constexpr int kMixedLook = 1;
}  // namespace

void MixedSpeeds::create(Game& game) {
    depth = 0;
    game.state.mixed_speeds_on = true;
    game.world.each<Egg>([](Egg& e) { e.image_index = kMixedLook; });
    alarms[0] = 1;
    frames_left = kFrames;
}

void MixedSpeeds::alarm(Game& game, int slot) {
    if (slot != 0) return;
    GameState& gs = game.state;
    Random& r = game.rng;
    // The outer upper shelves run fast, the lower ones anywhere from crawl to quick.
    gs.speed0 = r.choose({5, 4});
    gs.speed1 = r.choose({3, 2, 4, 1});
    gs.speed2 = r.choose({5, 4});
    gs.speed3 = r.choose({4, 3, 2, 5});
}

void MixedSpeeds::step(Game& game) {
    World& w = game.world;
    if (--frames_left <= 0) {
        game.state.mixed_speeds_on = false;
        w.each<Egg>([](Egg& e) { e.image_index = kPlainLook; });
        w.destroy(this);
        return;
    }
    // The flicker warns that the shelves are about to fall back into step.
    if (frames_left <= kFlickerFrames) {
        w.each<Egg>(
            [](Egg& e) { e.image_index = e.frame() == kMixedLook ? kPlainLook : kMixedLook; });
    }
}

void MixedSpeeds::fields(FieldVisitor& v) { v.field("frames_left", frames_left); }

EGGFALL_REGISTER_KIND(MixedSpeeds);

}  // namespace eggfall
