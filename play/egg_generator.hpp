#pragma once
// A hen's egg generator: lays its shelf's eggs, one turn at a time, and hands the turn on.

#include "core/instance.hpp"

namespace eggfall {

class EggGenerator : public Instance {
    EGGFALL_KIND("egg_generator")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;

    int shelf = 0;
    bool laying = false;
    int laid = 0;
    bool frozen = false;
    int frozen_left = 200;
    bool blink = false;
    int blink_left = 200;
    bool wave_on = false;
    int wave_left = 150;

private:
    template <class Fn>
    void each_own_egg(Game& game, Fn&& fn);
};

// Gives the turn to the generator of shelf `id`; a shelf without a generator lays nothing.
void give_laying_turn(Game& game, int id);

}  // namespace eggfall
