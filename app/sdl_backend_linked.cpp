// The backend linked into the program itself (tests, benchmarks).
#include "app/sdl_backend.hpp"

namespace eggfall {

const SdlBackend* sdl_backend(std::string& error) {
    const SdlBackend* backend = eggfall_sdl_backend(kSdlBackendAbi, sizeof(DesktopConfig));
    if (!backend) error = "the linked SDL backend does not match this program";
    return backend;
}

}  // namespace eggfall
