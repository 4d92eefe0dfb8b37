#pragma once
// The SDL backend as the front end reaches it. The game binary loads it from its own module
// (eggfall-sdl.so beside the binary, or in ../lib/eggfall) the first time a window or a
// screenshot needs it, so that headless play and the balance report never load SDL, its codecs
// or the display libraries. Tests and benchmarks have it linked in.
#include <string>

#include "platform/sdl/desktop.hpp"

namespace eggfall {

// The backend, or null with the reason in `error` (the module missing, or from another build).
const SdlBackend* sdl_backend(std::string& error);

}  // namespace eggfall
