#pragma once
// A hen at the outer end of a shelf. It sits still and flaps (and cackles) while a special
// item rides close above it.

#include "core/instance.hpp"

namespace eggfall {

class Hen : public Instance {
    EGGFALL_KIND("hen")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;

    // Starts the flapping and plays "hen_cackle" once for an item that came into range.
    void start_flapping(Game& game);
    // Back to the calm picture.
    void stop_flapping();

    bool cackled = false;
    // The shelf she sits on; a frozen or waving generator of that shelf shows in her look.
    int shelf = -1;

private:
    void show_generator_state(Game& game);
};

}  // namespace eggfall
