/*
 * Asks the browser about the system, the network and chance through small EM_JS functions. The
 * kind of system is read once, in the constructor, and kept, while the network state is read again
 * at each call. A given seed decides which of clock_seed's two sources is used.
 */
#include "platform/web/web_device.hpp"

#include <emscripten.h>

#include "platform/random.hpp"

namespace eggfall {

namespace {

// clang-format off
EM_JS(int, ef_os_kind, (), {
    const ua = navigator.userAgent || "";
    if (/Android/i.test(ua)) return 1;
    // iPads describe themselves as a Mac with a touch screen.
    if (/iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return 2;
    return 0;
});

EM_JS(int, ef_online, (), { return navigator.onLine === false ? 0 : 1; });

EM_JS(void, ef_log, (const char* line), { console.log("eggfall: " + UTF8ToString(line)); });

// Returned as a double because a 32-bit unsigned word can exceed a signed int, while a double
// holds each such value exactly.
EM_JS(double, ef_random_word, (), {
    const a = new Uint32Array(1);
    crypto.getRandomValues(a);
    return a[0];
});
// clang-format on

}  // namespace

WebDevice::WebDevice(std::optional<std::uint64_t> seed) : seed_state_(seed) {
    switch (ef_os_kind()) {
        case 1:
            os_ = OsType::android;
            break;
        case 2:
            os_ = OsType::ios;
            break;
        default:
            os_ = OsType::other;
            break;
    }
}

bool WebDevice::network_connected() const { return ef_online() != 0; }

void WebDevice::log(const std::string& line) { ef_log(line.c_str()); }

std::uint64_t WebDevice::clock_seed() {
    if (seed_state_) return splitmix64(*seed_state_);
    const auto hi = static_cast<std::uint64_t>(ef_random_word());
    const auto lo = static_cast<std::uint64_t>(ef_random_word());
    const auto now = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
    // The two words fill 64 bits: hi 1 and lo 2 give 4294967298, before the microseconds are mixed
    // in.
    return ((hi << 32) | lo) ^ now;
}

}  // namespace eggfall
