#pragma once

#include "core/instance.hpp"
#include "meta/save_file.hpp"

namespace eggfall {

// The game's progress: created once at start-up, it reads the save file and lives for the
// whole run; every frame it opens a waiting unlock announcement on an announcing page.
class Progress : public Instance {
    EGGFALL_KIND("progress")
public:
    void create(Game& game) override;
    void step(Game& game) override;

private:
    SaveFileStatus save_status_;
};

}  // namespace eggfall
