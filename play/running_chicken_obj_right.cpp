/*
 * Registers the leftward kind, which differs in its direction of -1 and depth of -11.
 */
#include "play/running_chicken_obj_right.hpp"

namespace eggfall {

EGGFALL_REGISTER_KIND(running_chicken_obj_right);

}  // namespace eggfall
