/*
 * Registers the kind; movement and shout come from RunningChicken, given direction +1.
 */
#include "play/rightward_chicken.hpp"

namespace eggfall {

EGGFALL_REGISTER_KIND(RightwardChicken);

}  // namespace eggfall
