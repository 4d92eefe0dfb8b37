/*
 * Tells the game which system it runs on, writes its log lines and supplies random seeds, drawn
 * from a given seed if there is one and otherwise from the clock.
 */
#include "platform/sdl/sdl_device.hpp"

#include <SDL.h>

#include <chrono>
#include <cstring>

#include "platform/random.hpp"

namespace eggfall {

SdlDevice::SdlDevice(std::optional<OsType> forced_os, std::optional<std::uint64_t> seed)
    : os_(forced_os ? *forced_os : detect_os()), seed_state_(seed) {}

OsType SdlDevice::detect_os() {
    const char* p = SDL_GetPlatform();
    // These are SDL's own platform names, so the spelling must match exactly; desktops fall
    // through to other.
    if (std::strcmp(p, "Android") == 0) return OsType::android;
    if (std::strcmp(p, "iOS") == 0) return OsType::ios;
    return OsType::other;
}

void SdlDevice::log(const std::string& line) {
    // SDL_Log reaches stderr on desktops and the system log on phones.
    SDL_Log("eggfall: %s", line.c_str());
}

std::uint64_t SdlDevice::clock_seed() {
    if (seed_state_) return splitmix64(*seed_state_);
    std::uint64_t t = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return splitmix64(t);
}

}  // namespace eggfall
