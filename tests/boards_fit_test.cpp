// Boards fit what they hold: the exit dialog's and the lives shop's buttons lie inside their
// boards, clear of the frame and of each other, and the shop's close button sits at the
// board's top right corner, where players look for it. The shop shows the coin balance. The
// level start board names every icon, on every level, inside the board and clear of the
// icons, of the "new" stickers and of each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_tables.hpp"
#include "data/level_numbers.hpp"
#include "meta/board_icon.hpp"
#include "meta/exit_dialog.hpp"
#include "meta/exit_dialog_button.hpp"
#include "meta/level_block.hpp"
#include "meta/lives_shop.hpp"
#include "meta/play_button.hpp"
#include "meta/shop_button.hpp"
#include "meta/shop_close_button.hpp"
#include "meta/start_board.hpp"
#include "meta/unlock_board.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "tests/test_support.hpp"
#include "ui/game_texts.hpp"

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

// The unlock card stands in front of the map page with no row of level blocks cut by its top
// or bottom edge (each block is wholly on the card's face or wholly clear of it), and the page
// behind it is veiled, the whole view over.
TEST_P(BoardsFit, TheUnlockCardCutsNoRowOfBlocksAndVeilsThePage) {
    g.gs().level = 7;
    g.gs().unlock_due = true;
    g.open("map");
    g.frames(3);
    UnlockBoard* card = g.world().first<UnlockBoard>();
    ASSERT_NE(card, nullptr);
    const Box cb = *World::picture_box(*card);
    int blocks = 0;
    g.world().each<LevelBlock>([&](LevelBlock& b) {
        const Box bb = *World::picture_box(b);
        ++blocks;
        EXPECT_FALSE(bb.top < cb.top && bb.bottom > cb.top) << "block " << b.level << " cut";
        EXPECT_FALSE(bb.top < cb.bottom && bb.bottom > cb.bottom) << "block " << b.level << " cut";
    });
    EXPECT_EQ(blocks, 30);
    RecordingRenderer r;
    g.game->draw(r);
    const Sprite* veil = sprite_named("spr_dim_veil");
    bool veiled = false;
    for (const auto& d : r.sprites) {
        if (d.sprite == card->sprite->name) break;  // the veil goes under the card
        if (d.sprite != veil->name) continue;
        veiled = d.x <= 0 && d.y <= 0 && d.x + veil->width * d.xscale >= g.gs().VIEW_WIDTH &&
                 d.y + veil->height * d.yscale >= g.gs().VIEW_HEIGHT;
    }
    EXPECT_TRUE(veiled);
}

bool apart(const TextBox& t, const Box& b) {
    return apart(Box{t.left, t.top, t.right, t.bottom}, b);
}
bool apart(const TextBox& a, const TextBox& b) {
    return apart(a, Box{b.left, b.top, b.right, b.bottom});
}

// Every level's board on the smallest screen: each icon has its name under it, the kinds the
// level is the first to show carry the sticker, and no text meets another text, an icon or a
// sticker, or leaves the board's face.
TEST(StartBoardNames, FitEveryLevelsBoardOnTheSmallestScreen) {
    HeadlessGame g(1, HeadlessPlatform::AdsMode::scripted, 800, 480);
    const Sprite* sticker = sprite_named("spr_board_new");
    ASSERT_TRUE(sticker->drawable());
    int stickers_seen = 0;
    for (int level = 1; level <= kLastPlayableLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        g.gs().level = level;
        g.open_with_board("play");
        g.frames(4);
        StartBoard* board = g.world().first<StartBoard>();
        ASSERT_NE(board, nullptr);
        const Box face = *World::picture_box(*board);
        std::vector<Box> pictures;
        int icons = 0, lines = 0, fresh = 0;
        g.world().each<BoardIcon>([&](BoardIcon& icon) {
            pictures.push_back(*World::picture_box(icon));
            ++icons;
            const ItemName n = item_name(icon.kind);
            EXPECT_STRNE(n.first, "") << "kind " << icon.kind << " has a name";
            lines += 1 + (*n.second ? 1 : 0);
            EXPECT_EQ(icon.is_new, first_board_level(icon.kind) == level) << "kind " << icon.kind;
            fresh += icon.is_new;
        });
        ASSERT_EQ(icons, static_cast<int>(preview_list(level).size()));
        RecordingRenderer r;
        g.game->draw(r);
        int drawn_stickers = 0;
        for (const auto& d : r.sprites) {
            if (d.sprite != sticker->name) continue;
            ++drawn_stickers;
            pictures.push_back({d.x - sticker->xorigin, d.y - sticker->yorigin,
                                d.x - sticker->xorigin + sticker->width,
                                d.y - sticker->yorigin + sticker->height});
        }
        EXPECT_EQ(drawn_stickers, fresh);
        stickers_seen += drawn_stickers;
        // The title and one text for each line of each name.
        ASSERT_EQ(static_cast<int>(r.texts.size()), 1 + lines);
        for (size_t i = 0; i < r.texts.size(); ++i) {
            const TextBox& t = r.texts[i].box;
            EXPECT_TRUE(inside(Box{t.left, t.top, t.right, t.bottom}, face, kFrame))
                << "\"" << r.texts[i].text << "\" leaves the board's face";
            for (const Box& p : pictures)
                EXPECT_TRUE(apart(t, p)) << "\"" << r.texts[i].text << "\" meets a picture";
            for (size_t j = i + 1; j < r.texts.size(); ++j)
                EXPECT_TRUE(apart(t, r.texts[j].box))
                    << "\"" << r.texts[i].text << "\" meets \"" << r.texts[j].text << "\"";
        }
        if (::testing::Test::HasFailure()) break;
    }
    // Every kind some board shows is new on exactly one level.
    EXPECT_EQ(stickers_seen, 21);
}

INSTANTIATE_TEST_SUITE_P(Views, BoardsFit,
                         ::testing::Values(BoardCase{"hd_16x9", 1280, 720},
                                           BoardCase{"phone_20x9", 2400, 1080},
                                           BoardCase{"tablet_4x3", 1024, 768},
                                           BoardCase{"w800x480", 800, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
