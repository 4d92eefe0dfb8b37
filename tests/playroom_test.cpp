// The play room's layout, the basket's two input modes and the basket lock, driven through
// the real frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/level_table.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/basket.hpp"
#include "play/hen.hpp"
#include "play/left_landing_line.hpp"
#include "play/left_shelf.hpp"
#include "play/level_setup.hpp"
#include "play/reveal_marker.hpp"
#include "play/right_landing_line.hpp"
#include "play/right_shelf.hpp"
#include "play/side_pad.hpp"
#include "play/tap_target.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

class PlayRoom : public ::testing::Test {
protected:
    void SetUp() override { g.open("play"); }
    double W() { return g.gs().VIEW_WIDTH; }
    double H() { return g.gs().VIEW_HEIGHT; }
    Basket& basket() { return *g.world().first<Basket>(); }
    template <class T, class Id>
    T& with_id(Id T::*field, int id) {
        T* found = nullptr;
        g.world().each<T>([&](T& t) {
            if (t.*field == id) found = &t;
        });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    void tap_target(int id) {
        auto& t = with_id(&TapTarget::spot, id);
        g.tap(t.x, t.y);
    }
    void press_zone(int id) {
        auto& z = with_id(&SidePad::spot, id);
        g.press(z.x, z.y);
    }
    HeadlessGame g;
};

TEST_F(PlayRoom, BasketStartsAtTheViewCentreWithPositionZero) {
    g.frame();
    EXPECT_DOUBLE_EQ(basket().x, W() / 2);
    EXPECT_DOUBLE_EQ(basket().y, H() / 2);
    EXPECT_EQ(g.gs().basket_at, 0);
    EXPECT_FALSE(g.gs().tap_mode);
    EXPECT_FALSE(g.gs().pad_held);
}

struct Move {
    const char* how;
    int id;
    double dx, dy;  // where the basket stands, relative to the view centre
};

// What a failure message and the test list show of the case.
void PrintTo(const Move& c, std::ostream* os) { *os << c.how << " " << c.id; }

class BasketMoves : public PlayRoom, public ::testing::WithParamInterface<Move> {};

// Tap targets put the basket 30 below the shelf end's height, side zones 5 below, in the
// same frame as the input.
TEST_P(BasketMoves, MoveInTheFrameOfTheInput) {
    const Move m = GetParam();
    g.frame();
    if (std::string(m.how) == "tap") tap_target(m.id);
    else press_zone(m.id);
    EXPECT_DOUBLE_EQ(basket().x, W() / 2 + m.dx);
    EXPECT_DOUBLE_EQ(basket().y, H() / 2 + m.dy);
    EXPECT_EQ(g.gs().basket_at, m.id);
    EXPECT_EQ(g.gs().tap_mode, std::string(m.how) == "tap");
}

INSTANTIATE_TEST_SUITE_P(AllPositions, BasketMoves,
                         ::testing::Values(Move{"tap", 0, -70, 30}, Move{"tap", 1, -70, 150},
                                           Move{"tap", 2, 80, 30}, Move{"tap", 3, 80, 150},
                                           Move{"zone", 0, -70, 25}, Move{"zone", 1, -70, 145},
                                           Move{"zone", 2, 80, 25}, Move{"zone", 3, 80, 145}),
                         [](const auto& info) {
                             return std::string(info.param.how) + std::to_string(info.param.id);
                         });

TEST_F(PlayRoom, TheLockHoldsBothInputsAndTheMode) {
    g.frame();
    press_zone(1);
    g.gs().basket_locked = true;
    // The flight check would clear a lock nothing holds; keep it held the way a flight does.
    const double x = basket().x, y = basket().y;
    for (int id = 0; id < 4; ++id) {
        g.gs().basket_locked = true;
        tap_target(id);
        g.gs().basket_locked = true;
        press_zone(id);
    }
    EXPECT_DOUBLE_EQ(basket().x, x);
    EXPECT_DOUBLE_EQ(basket().y, y);
    EXPECT_EQ(g.gs().basket_at, 1);
    EXPECT_FALSE(g.gs().tap_mode);
    EXPECT_EQ(g.gs().held_spot, 1);
}

TEST_F(PlayRoom, ALockNothingHoldsIsReleasedByTheFlightCheck) {
    g.frame();
    g.gs().basket_locked = true;
    g.frame();
    EXPECT_FALSE(g.gs().basket_locked);
    tap_target(2);
    EXPECT_EQ(g.gs().basket_at, 2);
}

TEST_F(PlayRoom, SideZonesActOnPressTapTargetsOnRelease) {
    g.frame();
    auto& zone = with_id(&SidePad::spot, 3);
    InputFrame release_only;
    release_only.releases.push_back({zone.x, zone.y});
    g.frame(release_only);
    EXPECT_FALSE(g.gs().pad_held);  // releasing over a side zone does nothing

    auto& target = with_id(&TapTarget::spot, 0);
    InputFrame press_only;
    press_only.presses.push_back({target.x, target.y});
    g.frame(press_only);
    EXPECT_FALSE(g.gs().tap_mode);  // pressing a tap target does nothing

    // Down over a side zone, up over a tap target: tap mode at the tap target.
    g.press(zone.x, zone.y);
    InputFrame up;
    up.releases.push_back({target.x, target.y});
    g.frame(up);
    EXPECT_TRUE(g.gs().tap_mode);
    EXPECT_DOUBLE_EQ(basket().x, W() / 2 - 70);
    EXPECT_DOUBLE_EQ(basket().y, H() / 2 + 30);
    EXPECT_EQ(g.gs().basket_at, 0);
}

TEST_F(PlayRoom, ABasketMadeAnewReturnsToTheSideZonePositionButNotToATap) {
    g.frame();
    press_zone(3);
    g.world().destroy(&basket());
    g.frame();
    g.world().create<Basket>(0, 0);
    EXPECT_EQ(g.gs().basket_at, 0);
    g.frame();
    EXPECT_DOUBLE_EQ(basket().x, W() / 2 + 80);
    EXPECT_DOUBLE_EQ(basket().y, H() / 2 + 145);
    EXPECT_EQ(g.gs().basket_at, 3);

    tap_target(2);
    g.world().destroy(&basket());
    g.frame();
    g.world().create<Basket>(0, 0);
    g.frames(3);
    EXPECT_DOUBLE_EQ(basket().x, W() / 2);
    EXPECT_DOUBLE_EQ(basket().y, H() / 2);
    EXPECT_EQ(g.gs().basket_at, 0);
}

TEST_F(PlayRoom, KeysActAsSideZonePresses) {
    g.frame();
    InputFrame in;
    in.keys.push_back(GameKey::zone2);
    g.frame(in);
    EXPECT_DOUBLE_EQ(basket().x, W() / 2 + 80);
    EXPECT_DOUBLE_EQ(basket().y, H() / 2 + 25);
    EXPECT_EQ(g.gs().basket_at, 2);
}

TEST_F(PlayRoom, ShelvesPutDownTheirLandingLinesOneFrameLater) {
    EXPECT_EQ(g.world().count<LeftLandingLine>(), 0);
    g.frame();
    ASSERT_EQ(g.world().count<LeftLandingLine>(), 2);
    ASSERT_EQ(g.world().count<RightLandingLine>(), 2);
    // Each line starts at its shelf's inner end, carries its id and reaches the hen's x.
    g.world().each<LeftLandingLine>([&](LeftLandingLine& l) {
        EXPECT_DOUBLE_EQ(l.x, W() / 2 - 100);
        EXPECT_DOUBLE_EQ(l.y, H() / 2 + (l.shelf == 0 ? 20 : 140));
        EXPECT_LE(World::box_of(l).left, 30);
        EXPECT_GE(World::box_of(l).left, 20);
    });
    g.world().each<RightLandingLine>([&](RightLandingLine& l) {
        EXPECT_DOUBLE_EQ(l.y, H() / 2 + (l.shelf == 2 ? 20 : 140));
        EXPECT_GE(World::box_of(l).right, W() - 30);
        EXPECT_LE(World::box_of(l).right, W() - 20);
    });
}

TEST_F(PlayRoom, EveryLevelStartResetsThePlayAndReleasesTheLock) {
    g.frames(5);
    GameState& gs = g.gs();
    gs.caught = 40;
    gs.broken = 3;
    gs.stopped = gs.target_reached = true;
    gs.wave = 2;
    gs.basket_locked = true;
    gs.extra_baskets_out = gs.big_basket_out = gs.mixed_speeds_on = true;
    gs.reward = reward_continue;
    gs.coins = 77;
    gs.lives = 2;
    gs.level = 9;
    g.open("play");  // a retry starts the room afresh
    EXPECT_EQ(gs.caught, 0);
    EXPECT_EQ(gs.broken, 0);
    EXPECT_FALSE(gs.stopped);
    EXPECT_FALSE(gs.target_reached);
    EXPECT_EQ(gs.wave, 0);
    EXPECT_FALSE(gs.basket_locked);
    EXPECT_FALSE(gs.extra_baskets_out || gs.big_basket_out || gs.mixed_speeds_on);
    EXPECT_EQ(gs.reward, reward_none);
    EXPECT_EQ(gs.coins, 77);
    EXPECT_EQ(gs.lives, 2);
    EXPECT_EQ(gs.level, 9);
    // The level table is in place before the first frame.
    EXPECT_EQ(level_table()[9].target_eggs, 180);
}

TEST_F(PlayRoom, TheRoomStartStopsSoundsStartsItsMusicAndHidesTheBanner) {
    auto ops = g.hp.audio.take_ops();
    g.hp.take_ad_ops();
    g.open("play");
    ops = g.hp.audio.take_ops();
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[0].op, "stop_all");
    EXPECT_EQ(ops[1].op, "loop");
    EXPECT_EQ(ops[1].name, "play_song");
    bool hid = false;
    for (const auto& op : g.hp.take_ad_ops()) hid = hid || op.op == "hide_banner";
    EXPECT_TRUE(hid);

    g.gs().music_off = 1;
    g.open("play");
    for (const auto& op : g.hp.audio.take_ops()) EXPECT_NE(op.name, "play_song");
}

TEST_F(PlayRoom, RevealMarkersCoverBothShelvesOfTheirSide) {
    int markers = 0;
    g.world().each<RevealMarker>([&](RevealMarker& m) {
        ++markers;
        const Box b = World::box_of(m);
        // Eggs pass the marker on their shelves' slope, well inside this band.
        EXPECT_LE(b.top, H() / 2 + 20 - (W() / 2 - 150) / 4 - 30);
        EXPECT_GE(b.bottom, H() / 2 + 140);
        EXPECT_FALSE(m.visible);
    });
    EXPECT_EQ(markers, 2);
}

// Displays whose views span the widths the fitting gives from 4:3 to 3:1, on both bases.
struct WideCase {
    const char* name;
    double w, h;
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name << " " << c.w << "x" << c.h; }

class PlayRoomAtWidth : public ::testing::TestWithParam<WideCase> {
protected:
    PlayRoomAtWidth() : g(1, HeadlessPlatform::AdsMode::scripted, GetParam().w, GetParam().h) {}
    void SetUp() override {
        g.open("play");
        for (int i = 0; i < 400 && g.world().count<Hen>() < 4; ++i) g.frame();
        ASSERT_EQ(g.world().count<Hen>(), 4) << "every hen is down";
    }
    double W() { return g.gs().VIEW_WIDTH; }
    // The top edge of a shelf (its rolling line) at x.
    template <class Shelf>
    static double shelf_top_at(const Shelf& s, double x) {
        return s.y - std::fabs(s.x - x) / 4;
    }
    static bool overlap(const Box& a, const Box& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    HeadlessGame g;
};

// Each shelf runs from its inner end out past the screen edge, under its hen, and its hen
// stands on it, whatever the view's width.
TEST_P(PlayRoomAtWidth, ShelvesReachTheirHensAndTheHensStandOnThem) {
    std::vector<Box> hens;
    g.world().each<Hen>([&](Hen& h) { hens.push_back({h.x, h.y, h.x, h.y}); });
    auto check = [&](auto& shelf, bool left) {
        const auto box = World::picture_box(shelf);
        ASSERT_TRUE(box.has_value());
        if (left)
            EXPECT_LE(box->left, 0) << "left shelf " << shelf.shelf << " ends at " << box->left;
        else
            EXPECT_GE(box->right, W())
                << "right shelf " << shelf.shelf << " ends at " << box->right;
        // Its outer end reaches past the hen's x, and a hen sits right on it there.
        const double hen_x = left ? 30 : W() - 30;
        int on_it = 0;
        for (const Box& h : hens) {
            if (h.left != hen_x) continue;
            const double feet = h.top + 11;  // the hen's origin sits 11 pixels above her feet
            if (std::fabs(feet - shelf_top_at(shelf, hen_x)) <= 8) ++on_it;
        }
        EXPECT_EQ(on_it, 1) << "shelf " << shelf.shelf << " has its hen on it";
    };
    g.world().each<LeftShelf>([&](LeftShelf& s) { check(s, true); });
    g.world().each<RightShelf>([&](RightShelf& s) { check(s, false); });
}

// Every hen is seen whole: her picture lies inside the view, tail and all.
TEST_P(PlayRoomAtWidth, TheHensStandWholeInsideTheView) {
    g.world().each<Hen>([&](Hen& h) {
        const Box b = *World::picture_box(h);
        EXPECT_GE(b.left, 0) << "hen " << h.shelf;
        EXPECT_LE(b.right, W()) << "hen " << h.shelf;
        EXPECT_GE(b.top, 0) << "hen " << h.shelf;
    });
}

// At rest a side pad draws only its outline, so the eggs and items rolling through it stay in
// plain sight; pressed, it fills for a moment and fades back.
TEST_P(PlayRoomAtWidth, SidePadsFillOnlyForAMomentWhenPressed) {
    auto pad_frames = [&] {
        RecordingRenderer r;
        g.game->draw(r);
        std::vector<std::pair<int, double>> out;
        for (const auto& d : r.sprites)
            if (d.sprite == "spr_side_pad") out.push_back({d.frame, d.alpha});
        return out;
    };
    for (const auto& [frame, alpha] : pad_frames()) EXPECT_LT(frame, 4) << "an outline at rest";
    SidePad* pad = nullptr;
    g.world().each<SidePad>([&](SidePad& p) {
        if (p.spot == 1) pad = &p;
    });
    ASSERT_NE(pad, nullptr);
    g.press(pad->x, pad->y);
    bool filled = false;
    for (const auto& [frame, alpha] : pad_frames()) filled |= frame == 5 && alpha > 0.8;
    EXPECT_TRUE(filled) << "pad 1 shows its press";
    g.frames(20);
    for (const auto& [frame, alpha] : pad_frames()) EXPECT_LT(frame, 4) << "back at rest";
}

// The side pads sit on their shelves, inside the view, leave every hen in sight and keep clear
// of each other and of the other shelves' tap targets (in the narrowest views a pad may touch
// its own shelf's target, which chooses the same shelf).
TEST_P(PlayRoomAtWidth, SidePadsSitOnTheirShelvesBesideTheHens) {
    std::vector<Box> hens;
    std::vector<std::pair<int, Box>> targets;
    // A hen's body (her picture's margins and the tip of her beak may lie under a pad's clear
    // rim: the pad is drawn 8 pixels inside its box).
    g.world().each<Hen>([&](Hen& h) { hens.push_back(World::box_of(h)); });
    g.world().each<TapTarget>([&](TapTarget& t) { targets.push_back({t.spot, World::box_of(t)}); });
    std::vector<Box> pads;
    g.world().each<SidePad>([&](SidePad& pad) {
        const Box b = *World::picture_box(pad);
        pads.push_back(b);
        const std::string name = "pad " + std::to_string(pad.spot);
        EXPECT_GE(b.left, 0) << name;
        EXPECT_LE(b.right, W()) << name;
        for (const Box& h : hens) EXPECT_FALSE(overlap(b, h)) << name << " covers a hen";
        for (const auto& [id, t] : targets)
            if (id != pad.spot) {
                EXPECT_FALSE(overlap(b, t)) << name << " covers tap target " << id;
            }
        double top = NAN;
        auto on = [&](auto& shelf) {
            if (shelf.shelf == pad.spot) top = shelf_top_at(shelf, pad.x);
        };
        g.world().each<LeftShelf>(on);
        g.world().each<RightShelf>(on);
        EXPECT_NEAR(pad.y, top, 1) << name << " sits on its shelf";
    });
    ASSERT_EQ(pads.size(), 4u);
    for (size_t i = 0; i < pads.size(); ++i)
        for (size_t j = i + 1; j < pads.size(); ++j)
            EXPECT_FALSE(overlap(pads[i], pads[j])) << i << " " << j;
}

INSTANTIATE_TEST_SUITE_P(
    Views, PlayRoomAtWidth,
    ::testing::Values(WideCase{"tablet_4x3", 1024, 768}, WideCase{"small_4x3", 640, 480},
                      WideCase{"w800x480", 800, 480}, WideCase{"r3x2", 960, 640},
                      WideCase{"hd_16x9", 1280, 720}, WideCase{"r2x1", 1920, 960},
                      WideCase{"phone_20x9", 2400, 1080}, WideCase{"r2_4", 2592, 1080},
                      WideCase{"ultrawide_2_67", 2880, 1080}, WideCase{"r3x1", 1440, 480},
                      WideCase{"r3x1_hd", 3240, 1080}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
