#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The flag that marks where a page's path starts.
class start_finish_obj : public Instance {
    EGGFALL_KIND(start_finish_obj)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
