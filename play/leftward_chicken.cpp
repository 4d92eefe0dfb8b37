/*
 * Registers the LeftwardChicken kind, a RunningChicken constructed with -1 and -11.
 */
#include "play/leftward_chicken.hpp"

namespace eggfall {

EGGFALL_REGISTER_KIND(LeftwardChicken);

}  // namespace eggfall
