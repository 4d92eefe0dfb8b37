#pragma once

#include <string>

#include "core/instance.hpp"

namespace eggfall {

// The board that announces a newly unlocked item for 75 frames, with a fanfare.
class UnlockBoard : public Instance {
    EGGFALL_KIND("unlock_board")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void draw(Game& game, Renderer& r) override;

private:
    std::string name_;
};

inline constexpr int kUnlockFrames = 75;

}  // namespace eggfall
