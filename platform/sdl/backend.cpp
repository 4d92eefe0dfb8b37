// The backend's entry points as one table, the only symbol its module exports.
#include "platform/sdl/desktop.hpp"

namespace eggfall {

namespace {
const SdlBackend kBackend{&run_desktop, &render_screenshot};
}  // namespace

extern "C" __attribute__((visibility("default"))) const SdlBackend* eggfall_sdl_backend(
    int abi, std::size_t config_size) {
    return abi == kSdlBackendAbi && config_size == sizeof(DesktopConfig) ? &kBackend : nullptr;
}

}  // namespace eggfall
