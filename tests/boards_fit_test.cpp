// Boards fit what they hold: the exit dialog's and the lives shop's buttons lie inside their
// boards, clear of the frame and of each other, and the shop's close button sits at the
// board's top right corner, where players look for it. The shop shows the coin balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/exit_dialog.hpp"
#include "meta/exit_dialog_button.hpp"
#include "meta/lives_shop.hpp"
#include "meta/play_button.hpp"
#include "meta/shop_button.hpp"
#include "meta/shop_close_button.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

// The wooden frame of the boards is this wide.
constexpr double kFrame = 16;

bool inside(const Box& in, const Box& board, double inset) {
    return in.left >= board.left + inset && in.right <= board.right - inset &&
           in.top >= board.top + inset && in.bottom <= board.bottom - inset;
}
bool apart(const Box& a, const Box& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

struct BoardCase {
    const char* name;
    double w, h;
};

// What a failure message and the test list show of the case.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name << " " << c.w << "x" << c.h; }

class BoardsFit : public ::testing::TestWithParam<BoardCase> {
protected:
    BoardsFit() : g(1, HeadlessPlatform::AdsMode::scripted, GetParam().w, GetParam().h) {}
    template <class Button>
    std::vector<Box> boxes() {
        std::vector<Box> out;
        g.world().each<Button>([&](Button& b) { out.push_back(*World::picture_box(b)); });
        return out;
    }
    HeadlessGame g;
};

TEST_P(BoardsFit, TheExitDialogHoldsItsButtons) {
    g.open("play");
    g.frames(2);
    InputFrame back;
    back.back = true;
    g.frame(back);
    ExitDialog* board = g.world().first<ExitDialog>();
    ASSERT_NE(board, nullptr);
    const Box bb = *World::picture_box(*board);
    const std::vector<Box> buttons = boxes<ExitDialogButton>();
    ASSERT_EQ(buttons.size(), 2u);
    for (const Box& b : buttons)
        EXPECT_TRUE(inside(b, bb, kFrame)) << "a button on or past the frame";
    EXPECT_TRUE(apart(buttons[0], buttons[1]));
    // The question stands above both buttons, inside the board.
    RecordingRenderer r;
    g.game->draw(r);
    const auto* q = r.find_text("Do you want to exit?");
    ASSERT_NE(q, nullptr);
    EXPECT_GT(q->y, bb.top + kFrame);
    for (const Box& b : buttons) EXPECT_LT(q->y + 10, b.top);
}

TEST_P(BoardsFit, TheLivesShopHoldsItsOffersAndShowsTheBalance) {
    g.gs().lives = 0;
    g.gs().coins = 37;
    g.open("map");
    g.frames(2);
    PlayButton* play = g.world().first<PlayButton>();
    ASSERT_NE(play, nullptr);
    g.tap(play->x, play->y);
    g.frames(6);
    LivesShop* shop = g.world().first<LivesShop>();
    ASSERT_NE(shop, nullptr);
    const Box sb = *World::picture_box(*shop);
    const std::vector<Box> offers = boxes<ShopButton>();
    ASSERT_EQ(offers.size(), 2u);
    for (const Box& b : offers)
        EXPECT_TRUE(inside(b, sb, kFrame)) << "an offer on or past the frame";
    EXPECT_TRUE(apart(offers[0], offers[1])) << "the two offers overlap";
    ShopCloseButton* close = g.world().first<ShopCloseButton>();
    ASSERT_NE(close, nullptr);
    EXPECT_NEAR(close->x, sb.right - kFrame, 16) << "at the right edge";
    EXPECT_NEAR(close->y, sb.top + kFrame, 16) << "at the top";
    for (const Box& b : offers) EXPECT_TRUE(apart(*World::picture_box(*close), b));
    RecordingRenderer r;
    g.game->draw(r);
    EXPECT_NE(r.find_text("You have 37 coins"), nullptr)
        << "the balance is shown while the HUD is hidden";
}

INSTANTIATE_TEST_SUITE_P(Views, BoardsFit,
                         ::testing::Values(BoardCase{"hd_16x9", 1280, 720},
                                           BoardCase{"phone_20x9", 2400, 1080},
                                           BoardCase{"tablet_4x3", 1024, 768},
                                           BoardCase{"w800x480", 800, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
