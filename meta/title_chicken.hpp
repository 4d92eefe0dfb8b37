#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The big chicken of the title screen; it places itself right of the start button.
class TitleChicken : public Instance {
    EGGFALL_KIND("title_chicken")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
