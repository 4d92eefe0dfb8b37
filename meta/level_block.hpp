#pragma once

#include "core/instance.hpp"

namespace eggfall {

// One level on a map page: passed (frame 0), current (1) or not yet reached (2), with its
// number on it. Milestone blocks put a gift box on top of themselves.
class LevelBlock : public Instance {
    EGGFALL_KIND("level_block")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;
    int level = 0;

private:
    // Passed, current or not yet reached, for the current level.
    int look(const Game& game) const;
};

// The frame a milestone level's box shows once the level is passed; -1 for other levels.
int box_frame_of_level(int level);

}  // namespace eggfall
