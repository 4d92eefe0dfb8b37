// The map pages' decorations (the farmer, the map chicken, the farm items and the bushes) on
// every page, at every size the fitting gives, whatever the cosmetic draws: none covers a
// block, a stone, a gift box, a button, a counter or another decoration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/box_obj.hpp"
#include "meta/chicken_map.hpp"
#include "meta/farmer_obj.hpp"
#include "meta/gotolevel.hpp"
#include "meta/levelblocks.hpp"
#include "meta/map_deco_obj.hpp"
#include "meta/map_items_obj.hpp"
#include "meta/map_pages.hpp"
#include "meta/move_room_obj.hpp"
#include "meta/path_stone_obj.hpp"
#include "meta/sound_obj.hpp"
#include "meta/start_finish_obj.hpp"
#include "tests/test_support.hpp"
#include "ui/coins_obj.hpp"
#include "ui/level_number.hpp"
#include "ui/life_obj.hpp"
#include "ui/map_egg.hpp"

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
            g.gs().levelpro = 30 * page + 31;
            g.open(map_page_name(page));
            g.frames(3);
            World& w = g.world();
            std::vector<Named> decorations, fixed;
            collect<farmer_obj>(w, "farmer", decorations);
            collect<chicken_map>(w, "map chicken", decorations);
            collect<map_items_obj>(w, "farm item", decorations);
            collect<map_deco_obj>(w, "bush", decorations);
            collect<levelblocks>(w, "block", fixed);
            collect<path_stone_obj>(w, "stone", fixed);
            collect<box_obj>(w, "gift box", fixed);
            collect<start_finish_obj>(w, "start flag", fixed);
            collect<gotolevel>(w, "play button", fixed);
            collect<sound_obj>(w, "switch", fixed);
            collect<move_room_obj>(w, "arrow", fixed);
            collect<life_obj>(w, "heart", fixed);
            collect<coins_obj>(w, "coins", fixed);
            collect<level_number>(w, "level banner", fixed);
            collect<map_egg>(w, "egg counter", fixed);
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
