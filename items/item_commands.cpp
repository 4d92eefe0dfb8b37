#include "items/item_commands.hpp"

#include "core/game.hpp"
#include "items/item.hpp"
#include "items/item_dispatch.hpp"
#include "play/basket_spot.hpp"
#include "play/egg.hpp"
#include "play/fail_screen.hpp"
#include "play/win_screen.hpp"

namespace eggfall {

namespace {
constexpr double kRideAbove = 25;
constexpr double kSurpriseSpeed = 0.25;
}  // namespace

bool attach_command(Game& game, Egg& egg, int kind, std::string& error) {
    if (kind < 0 || kind >= kItemKinds) {
        error = "attach takes a kind from 0 to 24";
        return false;
    }
    if (egg.has_item && game.world.find<Item>(egg.item)) {
        error = "egg " + std::to_string(egg.id()) + " already carries an item";
        return false;
    }
    Item* item = create_pool_item(game, egg.x, egg.y - kRideAbove);
    item->set_kind(game, kind);
    item->visible = egg.visible;
    egg.has_item = true;
    egg.item = item->id();
    egg.item_kind = kind;
    return true;
}

bool catch_command(Game& game, int kind, int shelf, std::string& error) {
    if (kind < 0 || kind >= kItemKinds) {
        error = "catch takes a kind from 0 to 24";
        return false;
    }
    if (shelf < 0 || shelf > 3) {
        error = "catch takes a shelf from 0 to 3";
        return false;
    }
    // The room is frozen under the screen: nothing is being caught, and a dispatch there
    // would act on frozen play (a big basket's end would even make a second basket).
    if (game.world.exists<WinScreen>() || game.world.exists<FailScreen>()) {
        error = "catch: a win or fail screen holds the room; there is no catch to make";
        return false;
    }
    double x = 0, y = 0;
    game.world.each<BasketSpot>([&](BasketSpot& loc) {
        if (loc.spot == shelf) x = loc.x, y = loc.y;
    });
    Item* item = create_pool_item(game, x, y - kRideAbove);
    item->set_kind(game, kind);
    // Ten frames on: the value is set, a surprise is cycling.
    item->alarms[0] = -1;
    if (kind == item_surprise) item->image_speed = kSurpriseSpeed;
    else item->value = item_value(kind);
    take_caught_item(game, *item, shelf);
    ++game.state.caught;
    return true;
}

}  // namespace eggfall
