/*
 * Registers the rightward kind; running_egg does the work with direction +1.
 */
#include "play/running_egg_right.hpp"

namespace eggfall {

EGGFALL_REGISTER_KIND(running_egg_right);

}  // namespace eggfall
