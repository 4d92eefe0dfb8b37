// The seventeen map pages: 30 level blocks along a path, the hearts, the counters, the arrows,
// the play button and the switches, over a farm field.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/game.hpp"
#include "core/room.hpp"
#include "meta/farm_item.hpp"
#include "meta/farmer.hpp"
#include "meta/level_block.hpp"
#include "meta/map_backdrop.hpp"
#include "meta/map_chicken.hpp"
#include "meta/map_decoration.hpp"
#include "meta/map_fence.hpp"
#include "meta/map_layout.hpp"
#include "meta/map_pages.hpp"
#include "meta/page_arrow.hpp"
#include "meta/path_stone.hpp"
#include "meta/play_button.hpp"
#include "meta/start_flag.hpp"
#include "meta/switch_button.hpp"
#include "ui/coin_counter.hpp"
#include "ui/heart.hpp"
#include "ui/level_number.hpp"
#include "ui/levels_done_egg.hpp"

namespace eggfall {

namespace {

void build_page(Game& game, int page) {
    GameState& gs = game.state;
    World& w = game.world;
    const double W = gs.VIEW_WIDTH;
    const double H = gs.VIEW_HEIGHT;
    std::vector<int> box_blocks;
    // Boxes are looked up by game-wide level but kept by block index, as map_layout expects: on
    // page 2, block 4 is level 2 * 30 + 4 + 1 = 65 and is stored as 4.
    for (int i = 0; i < kPageLevels; ++i)
        if (box_frame_of_level(kPageLevels * page + i + 1) >= 0) box_blocks.push_back(i);
    const MapLayout L = map_layout(W, H, box_blocks);

    // Old sounds stop before the song starts; the other way round, the song would be cut off too.
    game.audio.stop_all();
    game.play_music("map_song", 10);

    // Pages 1-5 have neither the arrows' first creation nor the five extra decorations.
    const bool full_page = page == 0 || page >= 6;
    // The arrows are persistent, so a pair made on an earlier page is still there; without this
    // check each later full page would add two more.
    if (full_page && !w.exists<PageArrow>()) {
        w.create<PageArrow>(W - 50, 80)->image_index = 0;
        w.create<PageArrow>(50, 80)->image_index = 1;
    }

    w.create<MapBackdrop>(0, 0);
    w.create<MapFence>(W / 2, H + 10);
    Farmer* farmer = w.create<Farmer>(L.farmer.x, L.farmer.y);
    farmer->image_xscale = farmer->image_yscale = L.farmer_scale;
    MapChicken* chicken = w.create<MapChicken>(L.chicken.x, L.chicken.y);
    chicken->image_xscale = chicken->image_yscale = L.chicken_scale;
    for (const Vec2& p : L.items) {
        FarmItem* item = w.create<FarmItem>(p.x, p.y);
        item->image_xscale = item->image_yscale = L.item_scale;
    }
    // The layout works out bush positions for every page, but only the full ones place them.
    if (full_page)
        for (const Vec2& p : L.decos) {
            MapDecoration* bush = w.create<MapDecoration>(p.x, p.y);
            bush->image_index = 1;
            bush->image_xscale = bush->image_yscale = L.deco_scale;
        }
    for (const Vec2& p : L.stones) w.create<PathStone>(p.x, p.y);
    w.create<StartFlag>(L.start_flag.x, L.start_flag.y);

    for (int i = 0; i < kPageLevels; ++i) {
        // Blocks come in path order, so the level numbers follow the snake: on page 1 the bottom
        // row runs left to right from 31 to 40, the next right to left from 41 to 50.
        LevelBlock* b = w.create<LevelBlock>(L.blocks[i].x, L.blocks[i].y);
        b->level = kPageLevels * page + i + 1;
        b->image_xscale = b->image_yscale = L.block_scale;
    }

    for (int i = 0; i < 5; ++i) {
        Heart* h = w.create<Heart>(L.hearts[i].x, L.hearts[i].y);
        h->number = i + 1;
        // Depths run from -6 for the first heart to -10 for the fifth, so no two share one.
        h->depth = -5 - (i + 1);
    }
    w.create<LevelsDoneEgg>(0, 0);
    w.create<LevelNumber>(0, 0);
    w.create<CoinCounter>(0, 0);
    w.create<PlayButton>(W - 100, H - 75);

    // The music, sound and exit buttons, each showing its switch as it stands.
    w.create<SwitchButton>(L.switches[0].x, L.switches[0].y)->image_index =
        gs.music_off == 0 ? 1 : 3;
    // Frames 0 and 2 stand for sound on and off, as 1 and 3 do for music.
    w.create<SwitchButton>(L.switches[1].x, L.switches[1].y)->image_index =
        gs.sound_off == 0 ? 0 : 2;
    w.create<SwitchButton>(L.switches[2].x, L.switches[2].y)->image_index = 4;
}

// One builder per page, as rooms are registered by a plain function.
#define EGGFALL_MAP_PAGE(K)                                \
    void build_map##K(Game& game) { build_page(game, K); } \
    EGGFALL_REGISTER_ROOM(K == 0 ? "map" : "map" #K, build_map##K)

// These room names must match map_page_name, which the arrows use to change rooms: 0 gives "map",
// 16 gives "map16". Raising kMapPages needs a new line here too.
EGGFALL_MAP_PAGE(0);
EGGFALL_MAP_PAGE(1);
EGGFALL_MAP_PAGE(2);
EGGFALL_MAP_PAGE(3);
EGGFALL_MAP_PAGE(4);
EGGFALL_MAP_PAGE(5);
EGGFALL_MAP_PAGE(6);
EGGFALL_MAP_PAGE(7);
EGGFALL_MAP_PAGE(8);
EGGFALL_MAP_PAGE(9);
EGGFALL_MAP_PAGE(10);
EGGFALL_MAP_PAGE(11);
EGGFALL_MAP_PAGE(12);
EGGFALL_MAP_PAGE(13);
EGGFALL_MAP_PAGE(14);
EGGFALL_MAP_PAGE(15);
EGGFALL_MAP_PAGE(16);

}  // namespace

}  // namespace eggfall
