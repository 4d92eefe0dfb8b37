#include "app/wiring.hpp"

#include "ads/ads_controller.hpp"
#include "items/item_choice.hpp"
#include "items/item_play_hooks.hpp"
#include "items/shelf_effects.hpp"
#include "meta/back_key.hpp"
#include "meta/progress.hpp"
#include "play/autoplayer.hpp"

namespace eggfall {

namespace {

// After the view size: the objects that live for the whole run, in this order (the save file
// is read before the ads extension is set up), then the title room.
void startup(Game& game) {
    World& w = game.world;
    w.create<Progress>(0, 0)->persistent = true;
    w.create<AdsController>(0, 0)->persistent = true;
    w.create<BackKey>(0, 0)->persistent = true;
    w.goto_room("title");
}

}  // namespace

void wire_game(Game& game) {
    game.startup = &startup;
    game.autoplayer = &autoplay_step;
    game.provide<ItemHooks>(&item_play_hooks());
    game.provide<CloudWatch>(&cloud_watch());
}

std::unique_ptr<Game> make_game(const Platform& platform) {
    auto game = std::make_unique<Game>(platform);
    wire_game(*game);
    return game;
}

}  // namespace eggfall
