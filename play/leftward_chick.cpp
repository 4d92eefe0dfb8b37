/*
 * Registers the LeftwardChick kind, whose constructor hands Chick the value -1.
 */
#include "play/leftward_chick.hpp"

namespace eggfall {

EGGFALL_REGISTER_KIND(LeftwardChick);

}  // namespace eggfall
