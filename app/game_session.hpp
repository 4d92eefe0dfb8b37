#pragma once
// A wired game as a backend drives it (platform/api.hpp's GameHost), with the front end's
// start options: the autoplayer, its skill and a room to open right after start-up.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "platform/api.hpp"
#include "play/autoplayer.hpp"

namespace eggfall {

// The seed of the autoplayer's own generator, from the game's seed: a run with a given seed
// gives the same play, skill and all, wherever it is played.
std::uint64_t autoplay_skill_seed(std::uint64_t game_seed);

struct SkillSetting {
    int reaction = 0;
    double wrong = 0;
    std::uint64_t seed = 0;
};

class GameSession : public GameHost {
public:
    GameSession(bool autoplay, std::string first_room, std::optional<SkillSetting> skill = {})
        : autoplay_(autoplay), first_room_(std::move(first_room)), skill_setting_(skill) {}

    void start(const Platform& platform, double display_width, double display_height) override;
    void step(const InputFrame& input) override;
    void draw(Renderer& renderer) override { game_->draw(renderer); }
    double view_width() const override { return game_ ? game_->state.VIEW_WIDTH : 0; }
    double view_height() const override { return game_ ? game_->state.VIEW_HEIGHT : 0; }
    int camera_width() const override { return game_ ? game_->state.camera_width : 0; }
    int camera_height() const override { return game_ ? game_->state.camera_height : 0; }
    void request_pause() override { game_->request_pause(); }
    bool autoplay() const override { return game_ ? game_->autoplay : autoplay_; }
    void pictures_on_screen(std::vector<const SpriteSheet*>& out) const override;
    void all_pictures(std::vector<const SpriteSheet*>& out) const override;
    std::uint64_t screens_shown() const override { return screens_; }

    Game* game() { return game_.get(); }

private:
    bool autoplay_;
    std::string first_room_;
    std::optional<SkillSetting> skill_setting_;
    std::unique_ptr<AutoplaySkill> skill_;
    std::unique_ptr<Game> game_;
    std::uint64_t screens_ = 0;
    std::string room_;
};

}  // namespace eggfall
