// The page's own Ogg Vorbis decoder (eggfall_vorbis.js and .wasm), for browsers that cannot
// decode the game's sounds themselves: one file at a time, the result kept until released.
#include <emscripten.h>

#include "platform/vorbis/ogg_vorbis.hpp"

namespace {
eggfall::DecodedSound g_last;
}

extern "C" {

// Decodes `size` bytes at `data`: 1 when the whole stream decoded, 0 otherwise (the reason
// is in ef_vorbis_error).
EMSCRIPTEN_KEEPALIVE int ef_vorbis_decode(const unsigned char* data, int size) {
    g_last = eggfall::decode_ogg_vorbis(data, size > 0 ? static_cast<std::size_t>(size) : 0);
    return g_last.error.empty() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int ef_vorbis_channels() { return g_last.channels; }
EMSCRIPTEN_KEEPALIVE int ef_vorbis_rate() { return g_last.rate; }
EMSCRIPTEN_KEEPALIVE int ef_vorbis_frames() { return static_cast<int>(g_last.frames()); }
// The samples, interleaved.
EMSCRIPTEN_KEEPALIVE const float* ef_vorbis_samples() { return g_last.samples.data(); }
EMSCRIPTEN_KEEPALIVE const char* ef_vorbis_error() { return g_last.error.c_str(); }
EMSCRIPTEN_KEEPALIVE void ef_vorbis_release() { g_last = eggfall::DecodedSound{}; }
}
