// The simulated banner, as the window and the page place it: at the bottom in the middle, it
// covers no counter and no button of the title, any map page or the play room, at the review
// sizes and on a high-density screen, and it takes the bottom letterbox bar when one is tall
// enough.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/page_arrow.hpp"
#include "meta/play_button.hpp"
#include "meta/start_button.hpp"
#include "meta/switch_button.hpp"
#include "platform/banner_place.hpp"
#include "play/break_counter.hpp"
#include "play/level_clock.hpp"
#include "play/target_bar.hpp"
#include "tests/test_support.hpp"
#include "ui/coin_counter.hpp"
#include "ui/heart.hpp"
#include "ui/level_number.hpp"
#include "ui/levels_done_egg.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

struct Named {
    std::string name;
    Box box;
};

template <class Kind>
void boxes_of(HeadlessGame& g, const char* name, std::vector<Named>& out) {
    g.world().each<Kind>([&](Kind& k) {
        if (auto b = World::picture_box(k)) out.push_back({name, *b});
    });
}

// Every counter and button of the room, as drawn.
std::vector<Named> controls(HeadlessGame& g) {
    std::vector<Named> out;
    boxes_of<Heart>(g, "heart", out);
    boxes_of<CoinCounter>(g, "coins", out);
    boxes_of<LevelNumber>(g, "level number", out);
    boxes_of<LevelsDoneEgg>(g, "levels done", out);
    boxes_of<SwitchButton>(g, "sound, music or exit button", out);
    boxes_of<PlayButton>(g, "play button", out);
    boxes_of<PageArrow>(g, "page arrow", out);
    boxes_of<StartButton>(g, "start button", out);
    boxes_of<BreakCounter>(g, "broken eggs", out);
    boxes_of<LevelClock>(g, "clock", out);
    boxes_of<TargetBar>(g, "target bar", out);
    return out;
}

struct Size {
    double w, h;
};

TEST(BannerPlace, CoversNoCounterAndNoButtonAnywhere) {
    std::vector<std::string> rooms = {"title", "map", "play"};
    for (int p = 1; p <= 16; ++p) rooms.push_back("map" + std::to_string(p));
    for (const Size s : {Size{1280, 720}, Size{2400, 1080}, Size{1024, 768}, Size{800, 480}}) {
        HeadlessGame g(1, HeadlessPlatform::AdsMode::scripted, s.w, s.h);
        const double vw = g.gs().VIEW_WIDTH, vh = g.gs().VIEW_HEIGHT;
        for (const double density : {1.0, 2.0}) {
            const double ow = s.w * density, oh = s.h * density;
            const Letterbox box = fit_view(vw, vh, ow, oh);
            const BannerRect b = banner_place(ow, oh, box, density);
            EXPECT_GE(b.x, 0);
            EXPECT_LE(b.x + b.w, ow);
            EXPECT_DOUBLE_EQ(b.y + b.h, oh) << "along the bottom edge";
            const Box in_view{box.to_view_x(b.x), box.to_view_y(b.y), box.to_view_x(b.x + b.w),
                              box.to_view_y(b.y + b.h)};
            for (const std::string& room : rooms) {
                SCOPED_TRACE(std::to_string(int(s.w)) + "x" + std::to_string(int(s.h)) + " at " +
                             std::to_string(int(density)) + "x, " + room);
                g.gs().level = room == "play" ? 1 : 15;
                g.open(room);
                g.frames(3);
                const std::vector<Named> all = controls(g);
                EXPECT_FALSE(all.empty());
                for (const Named& c : all) {
                    const bool apart = in_view.right <= c.box.left || c.box.right <= in_view.left ||
                                       in_view.bottom <= c.box.top || c.box.bottom <= in_view.top;
                    EXPECT_TRUE(apart) << "the banner covers the " << c.name;
                }
            }
        }
    }
}

TEST(BannerPlace, TakesTheBottomBarWhenThereIsOne) {
    const double vw = 480.0 * 16 / 9, vh = 480;
    struct Case {
        double w, h, height;
    };
    // A tall window leaves bars of 120 above and below the view; an exact fit has none, and a
    // bar too low for a banner is not used.
    for (const Case c : {Case{1280, 960, kBannerMaxHeight}, Case{1280, 720, kBannerHeight},
                         Case{1280, 760, kBannerHeight}, Case{1280, 790, 35}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Letterbox box = fit_view(vw, vh, c.w, c.h);
        const BannerRect b = banner_place(c.w, c.h, box, 1);
        EXPECT_DOUBLE_EQ(b.h, c.height);
        EXPECT_DOUBLE_EQ(b.y, c.h - c.height);
        const double bar = c.h - (box.offset_y + box.height);
        if (bar >= kMinBarForBanner) {
            EXPECT_GE(b.y, box.offset_y + box.height - 1) << "inside the bar, over no game";
        }
    }
}

}  // namespace
}  // namespace eggfall
