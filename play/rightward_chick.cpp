/*
 * Registers the kind; the running itself comes from Chick, given direction +1.
 */
#include "play/rightward_chick.hpp"

namespace eggfall {

EGGFALL_REGISTER_KIND(RightwardChick);

}  // namespace eggfall
