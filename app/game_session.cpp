/*
 * Drives one Game for a backend: start builds it and may open a chosen room, step advances it and
 * counts room changes, and two lists tell which sheets can be drawn. start must come before step,
 * which uses the game without checking for one; pictures_on_screen does check, and adds nothing
 * before start.
 */
#include "app/game_session.hpp"

#include "app/wiring.hpp"
#include "core/room.hpp"
#include "core/sprite.hpp"

namespace eggfall {

std::uint64_t autoplay_skill_seed(std::uint64_t game_seed) {
    // Set apart from the game's own seed, so the two generators never run in step.
    std::uint64_t s = game_seed ^ 0x5ca1ab1e0ddba11ull;
    return splitmix64(s);
}

void GameSession::start(const Platform& platform, double display_width, double display_height) {
    game_ = make_game(platform);
    if (skill_setting_) {
        skill_ = std::make_unique<AutoplaySkill>(skill_setting_->reaction, skill_setting_->wrong,
                                                 skill_setting_->seed);
        // The game gets a bare pointer and the session stays the owner. This comes before the
        // game's start, so the skill is in place from the beginning.
        game_->provide<AutoplaySkill>(skill_.get());
    }
    game_->autoplay = autoplay_;
    game_->start(display_width, display_height);
    room_ = game_->world.room();
    if (!first_room_.empty()) {
        if (!find_room(first_room_)) {
            game_->log("--room: there is no room called " + first_room_ + "; staying in " +
                       game_->world.room());
            return;
        }
        game_->world.goto_room(first_room_);
        game_->settle_room_change();
        room_ = game_->world.room();
    }
}

void GameSession::step(const InputFrame& input) {
    game_->step(input);
    // Room names are short: the comparison costs next to nothing, the copy only comes with a
    // new room.
    if (game_->world.room() != room_) {
        room_ = game_->world.room();
        // Counts once a step, however often the room changed within it. The room that start opened
        // is not counted.
        ++screens_;
    }
}

// Appends without clearing the list; a sheet shared by two visible instances is added twice.
void GameSession::pictures_on_screen(std::vector<const SpriteSheet*>& out) const {
    if (!game_) return;
    const World& w = game_->world;
    for (size_t i = 0; i < w.size(); ++i) {
        const Instance* inst = w.at(i);
        if (inst->active() && inst->visible && inst->sprite && inst->sprite->drawable())
            out.push_back(inst->sprite);
    }
}

void GameSession::all_pictures(std::vector<const SpriteSheet*>& out) const {
    for (const Sprite& s : sprite_manifest().all())
        if (s.drawable()) out.push_back(&s);
}

}  // namespace eggfall
