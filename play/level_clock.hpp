#pragma once
// The level clock: counts the level's time down, shows it as minutes and seconds, blinks in
// the last 15 seconds, moves the waves on, sends the running chickens and stops the level.

#include <string>

#include "core/instance.hpp"

namespace eggfall {

class LevelClock : public Instance {
    EGGFALL_KIND("level_clock")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void step(Game& game) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;

    bool wave1_sent = false;
    bool wave2_sent = false;
    bool wave3_sent = false;
    // 1 black, -1 red.
    int blink = 1;
    int blink_wait = 10;
    int minutes = 0;
    int seconds = 0;
    std::string time_string;

private:
    void change_wave(Game& game);
};

}  // namespace eggfall
