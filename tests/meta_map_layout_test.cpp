// The map pages' decorations (the farmer, the map chicken, the farm items and the bushes) on
// every page, at every size the fitting gives, whatever the cosmetic draws: none covers a
// block, a stone, a gift box, a button, a counter or another decoration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/farm_item.hpp"
#include "meta/farmer.hpp"
#include "meta/gift_box.hpp"
#include "meta/level_block.hpp"
#include "meta/map_chicken.hpp"
#include "meta/map_decoration.hpp"
#include "meta/map_pages.hpp"
#include "meta/page_arrow.hpp"
#include "meta/path_stone.hpp"
#include "meta/play_button.hpp"
#include "meta/start_flag.hpp"
#include "meta/switch_button.hpp"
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

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

template <class T>
void collect(World& w, const char* name, std::vector<Named>& out) {
    w.each<T>([&](T& t) {
        if (!t.visible) return;
        if (auto b = World::picture_box(t))
            out.push_back({std::string(name) + "@" + std::to_string(int(t.x)) + "," +
                               std::to_string(int(t.y)),
                           *b});
    });
}

struct SizeCase {
    const char* name;
    double w, h;
};

// What a failure message and the test list show of the case.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name << " " << c.w << "x" << c.h; }

class MapDecorations : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MapDecorations, NeverCoverThePathTheButtonsTheCountersOrEachOther) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        HeadlessGame g(seed, HeadlessPlatform::AdsMode::scripted, GetParam().w, GetParam().h);
        // Page arrows made first, so opening a page does not jump to the current level's.
        g.open("map");
        g.frames(2);
        for (int page = 0; page < kMapPages; ++page) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", page " + std::to_string(page));
            // Blocks on the page passed, so every milestone's gift box shows.
            g.gs().level = 30 * page + 31;
            g.open(map_page_name(page));
            g.frames(3);
            World& w = g.world();
            std::vector<Named> decorations, fixed;
            collect<Farmer>(w, "farmer", decorations);
            collect<MapChicken>(w, "map chicken", decorations);
            collect<FarmItem>(w, "farm item", decorations);
            collect<MapDecoration>(w, "bush", decorations);
            collect<LevelBlock>(w, "block", fixed);
            collect<PathStone>(w, "stone", fixed);
            collect<GiftBox>(w, "gift box", fixed);
            collect<StartFlag>(w, "start flag", fixed);
            collect<PlayButton>(w, "play button", fixed);
            collect<SwitchButton>(w, "switch", fixed);
            collect<PageArrow>(w, "arrow", fixed);
            collect<Heart>(w, "heart", fixed);
            collect<CoinCounter>(w, "coins", fixed);
            collect<LevelNumber>(w, "level banner", fixed);
            collect<LevelsDoneEgg>(w, "egg counter", fixed);
            ASSERT_GE(decorations.size(), 4u);
            for (size_t i = 0; i < decorations.size(); ++i) {
                const Named& d = decorations[i];
                EXPECT_GE(d.box.left, 0) << d.name;
                EXPECT_LE(d.box.right, g.gs().VIEW_WIDTH) << d.name;
                for (const Named& f : fixed)
                    EXPECT_FALSE(overlap(d.box, f.box)) << d.name << " covers " << f.name;
                for (size_t j = i + 1; j < decorations.size(); ++j)
                    EXPECT_FALSE(overlap(d.box, decorations[j].box))
                        << d.name << " covers " << decorations[j].name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, MapDecorations,
                         ::testing::Values(SizeCase{"hd_16x9", 1280, 720},
                                           SizeCase{"phone_20x9", 2400, 1080},
                                           SizeCase{"tablet_4x3", 1024, 768},
                                           SizeCase{"w800x480", 800, 480},
                                           SizeCase{"small_4x3", 640, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
