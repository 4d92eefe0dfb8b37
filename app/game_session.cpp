#include "app/game_session.hpp"

#include "app/wiring.hpp"
#include "core/room.hpp"

namespace eggfall {

void GameSession::start(const Platform& platform, double display_width, double display_height) {
    game_ = make_game(platform);
    game_->autoplay = autoplay_;
    game_->start(display_width, display_height);
    if (!first_room_.empty()) {
        if (!find_room(first_room_)) {
            game_->log("--room: there is no room called " + first_room_ + "; staying in " +
                       game_->world.room());
            return;
        }
        game_->world.goto_room(first_room_);
        game_->settle_room_change();
    }
}

}  // namespace eggfall
