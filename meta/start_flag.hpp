#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The flag that marks where a page's path starts.
class StartFlag : public Instance {
    EGGFALL_KIND("start_flag")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
