/*
 * Turns an Ogg Vorbis stream held in memory into interleaved float samples, block by block through
 * stb_vorbis; the file variant reads the bytes in and passes them on. A failure is told in the
 * result's error text, and samples decoded before any damage stay in the result beside it.
 */
#include "platform/vorbis/ogg_vorbis.hpp"

#include <fstream>
#include <iterator>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace eggfall {

DecodedSound decode_ogg_vorbis(const unsigned char* data, std::size_t size) {
    DecodedSound out;
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        out.error = "too large";
        return out;
    }
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(data, static_cast<int>(size), &err, nullptr);
    if (!v) {
        out.error = "not an Ogg Vorbis stream (stb_vorbis error " + std::to_string(err) + ")";
        return out;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    out.channels = info.channels;
    out.rate = static_cast<int>(info.sample_rate);
    const unsigned int length = stb_vorbis_stream_length_in_samples(v);
    if (out.channels < 1 || out.channels > 8 || out.rate <= 0) {
        out.error = "unusable stream: " + std::to_string(out.channels) + " channels at " +
                    std::to_string(out.rate) + " Hz";
        stb_vorbis_close(v);
        return out;
    }
    // The length counts samples per channel: 44100 in stereo reserves 88200 floats.
    out.samples.reserve(static_cast<std::size_t>(length) * static_cast<std::size_t>(out.channels));
    std::vector<float> block(4096 * static_cast<std::size_t>(out.channels));
    for (;;) {
        // The size passed in counts floats, but the result counts frames: 4096 frames of stereo
        // are 8192 floats to append.
        const int got = stb_vorbis_get_samples_float_interleaved(v, out.channels, block.data(),
                                                                 static_cast<int>(block.size()));
        if (got <= 0) break;
        out.samples.insert(out.samples.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(got) * out.channels);
    }
    // A stream cut short or damaged on the way decodes only up to the damage.
    const int last = stb_vorbis_get_error(v);
    // Running out of data is not taken as damage here; the frame count below catches an early end,
    // unless the stream's length is unknown (0).
    if (last != VORBIS__no_error && last != VORBIS_need_more_data)
        out.error = "damaged stream (stb_vorbis error " + std::to_string(last) + ")";
    else if (length != 0 && out.frames() != length)
        out.error = "decoded " + std::to_string(out.frames()) + " of " + std::to_string(length) +
                    " samples";
    stb_vorbis_close(v);
    return out;
}

DecodedSound decode_ogg_vorbis_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        DecodedSound out;
        out.error = "cannot open " + path;
        return out;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return decode_ogg_vorbis(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace eggfall
