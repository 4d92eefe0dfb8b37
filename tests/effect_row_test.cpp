// The row of running effects: each timed effect of a caught item shows its icon in a ring as
// soon as it starts, the ring shrinks with its time, and the icon goes when the effect ends.
#include <gtest/gtest.h>

#include <string>

#include "data/item_tables.hpp"
#include "items/item_commands.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/effect_row.hpp"
#include "tests/items_room.hpp"
#include "ui/hud_layout.hpp"

namespace eggfall {
namespace {

class EffectRowTest : public testing::ItemsRoom {
protected:
    EffectRow* row() { return g.world().first<EffectRow>(); }
    // The index of the kind in the row, or -1.
    int place_of(int kind) {
        EffectRow* r = row();
        for (int i = 0; r && i < r->shown; ++i)
            if (r->effects[i].kind == kind) return i;
        return -1;
    }
    // Whether the drawn frame shows the kind's icon at slot `place`.
    bool drawn_at(int kind, int place) {
        RecordingRenderer r;
        g.game->draw(r);
        const HudSlot at = effect_slot(W(), place);
        bool icon = false, ring = false;
        for (const auto& d : r.sprites) {
            if (d.x != at.x || d.y != at.y) continue;
            icon |= d.sprite == "spr_board_icon" && d.frame == preview_icon(kind);
            ring |= d.sprite == "spr_effect_ring";
        }
        return icon && ring;
    }
    // Runs frames; the eggs a wave lays break, and are not let to end the level.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            g.gs().broken = 0;
            g.frame();
        }
    }
    void catch_kind(int kind, int shelf) {
        std::string error;
        ASSERT_TRUE(catch_command(*g.game, kind, shelf, error)) << error;
    }
};

struct Timed {
    int caught;  // the kind caught
    int shown;   // the icon the row shows for it
    int frames;  // how long it runs
};

TEST_F(EffectRowTest, EachTimedEffectShowsWhileItRunsAndGoesWhenItEnds) {
    quiet_hens();
    const Timed cases[] = {
        {3, 3, 180},    // extra baskets
        {6, 6, 300},    // wall
        {7, 7, 500},    // mixed speeds
        {13, 13, 300},  // broken shelf
        {14, 14, 200},  // frozen shelf
        {15, 15, 300},  // big basket
        {17, 17, 200},  // blinking eggs
        {18, 18, 150},  // egg wave
        {21, 22, 300},  // a cloud
        {22, 22, 300},  // a row of clouds
        {23, 22, 300},  // clouds everywhere
    };
    for (const Timed& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.caught));
        ASSERT_NE(row(), nullptr);
        ASSERT_EQ(row()->shown, 0) << "nothing runs before the catch";
        catch_kind(c.caught, 0);
        run(1);
        const int place = place_of(c.shown);
        ASSERT_EQ(place, 0);
        EXPECT_TRUE(drawn_at(c.shown, place));
        const int left = row()->effects[place].left;
        EXPECT_GT(left, c.frames - 5);
        EXPECT_LE(left, c.frames);
        run(c.frames / 2);
        ASSERT_EQ(place_of(c.shown), 0) << "still running half-way";
        EXPECT_NEAR(row()->effects[0].left, left - c.frames / 2, 2) << "its ring shrinks";
        run(c.frames / 2 + 3);
        EXPECT_EQ(place_of(c.shown), -1) << "gone when it ends";
        EXPECT_FALSE(drawn_at(c.shown, 0));
        // Shelves broken, frozen and blinking are back; the next case starts clean.
        run(5);
    }
}

// Effects running together keep the order they began in; one ending closes the gap.
TEST_F(EffectRowTest, EffectsKeepTheOrderTheyBeganIn) {
    quiet_hens();
    catch_kind(14, 1);  // frozen shelf, 200 frames
    run(1);
    catch_kind(6, 2);  // wall, 300
    run(1);
    catch_kind(3, 0);  // extra baskets, 180
    run(1);
    ASSERT_EQ(row()->shown, 3);
    EXPECT_EQ(place_of(14), 0);
    EXPECT_EQ(place_of(6), 1);
    EXPECT_EQ(place_of(3), 2);
    run(185);
    EXPECT_EQ(place_of(3), -1);
    EXPECT_EQ(place_of(14), 0);
    EXPECT_EQ(place_of(6), 1);
    run(20);
    EXPECT_EQ(place_of(14), -1);
    EXPECT_EQ(place_of(6), 0);
    EXPECT_TRUE(drawn_at(6, 0));
}

}  // namespace
}  // namespace eggfall
