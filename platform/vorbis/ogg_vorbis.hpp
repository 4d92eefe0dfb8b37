#pragma once
// Decodes a whole Ogg Vorbis file into float samples, with Debian's stb_vorbis. The browser
// page uses it (compiled to wasm) where the browser cannot decode the game's sounds itself,
// and the sound tests use it to hear the files the build made. Standard library only
// besides the decoder.

#include <cstddef>
#include <string>
#include <vector>

namespace eggfall {

struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved, full scale at +-1
    std::string error;           // empty when the whole stream was decoded

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

DecodedSound decode_ogg_vorbis(const unsigned char* data, std::size_t size);
DecodedSound decode_ogg_vorbis_file(const std::string& path);

}  // namespace eggfall
