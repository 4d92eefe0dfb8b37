// The play room: shelves, catching positions, tap targets and side zones laid out around the
// view centre, and the objects that run a level.
#include <algorithm>

#include "core/game.hpp"
#include "core/room.hpp"
#include "meta/level_start.hpp"
#include "meta/switch_button.hpp"
#include "play/basket.hpp"
#include "play/basket_spot.hpp"
#include "play/break_counter.hpp"
#include "play/catch_hint.hpp"
#include "play/effect_row.hpp"
#include "play/landing_marker.hpp"
#include "play/left_shelf.hpp"
#include "play/level_clock.hpp"
#include "play/level_setup.hpp"
#include "play/right_shelf.hpp"
#include "play/rightward_chicken.hpp"
#include "play/side_pad.hpp"
#include "play/tap_target.hpp"
#include "play/target_controller.hpp"
#include "play/target_tracker.hpp"
#include "ui/coin_counter.hpp"
#include "ui/heart.hpp"
#include "ui/hud_layout.hpp"
#include "ui/level_number.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {

namespace {

// A side zone's centre, from the screen edge: its 110-pixel pad clears the hen's picture (which
// reaches 70 pixels in) ...
constexpr double kZoneInset = 130;
// ... and, in views narrow enough to need it, the left tap targets (whose 140-pixel boxes stand
// 70 pixels from the middle); on the right a pad may then touch its own shelf's target only.
constexpr double kZoneClearOfTargets = 70 + 70 + 55;

void build_play_room(Game& game) {
    GameState& gs = game.state;
    const double W = gs.VIEW_WIDTH;
    const double H = gs.VIEW_HEIGHT;
    World& w = game.world;

    game.audio.stop_all();
    game.play_music("play_song", 10);

    w.create<PlayBackdrop>(0, 0);
    w.create<LevelSetup>(0, 0);
    w.create<TargetController>(0, 0);

    const double shelf_y[2] = {H / 2 + 20, H / 2 + 140};
    for (int i = 0; i < 2; ++i) w.create<LeftShelf>(W / 2 - 100, shelf_y[i])->shelf = i;
    for (int i = 0; i < 2; ++i) w.create<RightShelf>(W / 2 + 100, shelf_y[i])->shelf = i + 2;

    // Catching positions stand at the shelf ends, 30 (left) or 20 (right) nearer the middle,
    // and each tap target 20 pixels above its catching position.
    const double column_x[4] = {W / 2 - 70, W / 2 - 70, W / 2 + 80, W / 2 + 80};
    for (int i = 0; i < 4; ++i) w.create<BasketSpot>(column_x[i], shelf_y[i % 2])->spot = i;
    for (int i = 0; i < 4; ++i) w.create<TapTarget>(column_x[i], shelf_y[i % 2] - 20)->spot = i;
    // Side zones sit on their shelves just inside the hens, so the hens stay in sight, and
    // keep clear of the tap targets in narrow views; they follow the shelves as the view widens.
    const double zone_in = std::min(kZoneInset, W / 2 - kZoneClearOfTargets);
    const double zone_x[4] = {zone_in, zone_in, W - zone_in, W - zone_in};
    for (int i = 0; i < 4; ++i) {
        // Centred on its shelf's top edge.
        const double shelf_top = shelf_y[i % 2] - (W / 2 - 100 - zone_in) / 4;
        w.create<SidePad>(zone_x[i], shelf_top)->spot = i;
    }

    w.create<Basket>(0, 0);

    // Landing markers fall onto the shelves and put the hens down.
    for (int i = 0; i < 4; ++i) w.create<LandingMarker>(i < 2 ? 30 : W - 30, 100)->shelf = i;

    w.create<LevelClock>(0, 0);
    w.create<TargetTracker>(0, 0);
    w.create<BreakCounter>(0, 0);
    // Hearts in a row at the top left, clear of the broken-egg counter.
    const HudRow hud = hud_row(W);
    for (int i = 1; i <= 5; ++i) {
        Heart* heart = w.create<Heart>(hud.hearts_left + hud.hearts_step * (i - 1), 28);
        heart->number = i;
        heart->depth = -5 - i;
    }
    w.create<CoinCounter>(0, 0);
    w.create<LevelNumber>(0, 0);
    w.create<EffectRow>(0, 0);
    // The start chicken runs across the bottom and shouts "let's go".
    w.create<RightwardChicken>(-10, H - 80)->at_level_start = true;
    w.create<SwitchButton>(W - 40, H - 36)->image_index = 4;
    // The level start board, two frames in.
    w.create<LevelStart>(0, 0);
    // A new player's first level shows where to catch.
    if (catch_hint_wanted(gs)) w.create<CatchHint>(0, 0);
}

}  // namespace

EGGFALL_REGISTER_ROOM("play", build_play_room);

}  // namespace eggfall
