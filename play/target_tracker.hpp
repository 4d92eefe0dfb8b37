#pragma once

#include "core/instance.hpp"

namespace eggfall {

struct GameState;

// The number of eggs the current level asks for.
int target_eggs(const GameState& gs);

// Drives the target bar: one segment lights for every fifth of the level's target.
class TargetTracker : public Instance {
    EGGFALL_KIND("target_tracker")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;

    // Eggs per segment.
    double eggs_per_segment = 0;
    // Segments lit.
    int segments_lit = 0;

private:
    InstanceId bar_ = kNoInstance;
};

}  // namespace eggfall
