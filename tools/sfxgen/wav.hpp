// Writing and reading 16-bit PCM WAV files. Header-only and standard library only, so the
// game's tests can read what the generator wrote without linking the generator.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eggfall::sfxgen {

// When a read fails, samples stays empty but the format fields may already hold values from the
// fmt chunk, so test error before using them.
struct WavData {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::string error;                  // empty when the file was read whole
};

namespace wav_detail {
// Low byte first, as WAV requires: 0x1234 goes out as 34 then 12. Bits above the lowest 16 are
// dropped.
inline void put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
// The casts through unsigned char keep a byte of 0x80 or more from sign-extending into the upper
// bits. The caller must make sure that at + 1 is inside the string.
inline std::uint32_t get16(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8;
}
inline std::uint32_t get32(const std::string& s, std::size_t at) {
    return get16(s, at) | get16(s, at + 2) << 16;
}
}  // namespace wav_detail

// Float samples in [-1, 1] to a 16-bit file, one buffer per channel (all of one length),
// interleaved; values beyond full scale are clamped.
inline bool write_wav(const std::string& path, const std::vector<std::vector<float>>& channels,
                      int rate) {
    using namespace wav_detail;
    const std::uint32_t count = static_cast<std::uint32_t>(channels.size());
    const std::size_t frames = count ? channels[0].size() : 0;
    // Unequal lengths are refused before the file is opened, so a file already at path keeps its
    // contents.
    for (const auto& c : channels)
        if (c.size() != frames) return false;
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(frames * count * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36. read_wav
    // rejects a file where this does not add up.
    put32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, count);
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: stereo at 44100 gives 176400 and 4. read_wav checks
    // both against the channel count.
    put32(out, static_cast<std::uint32_t>(rate) * 2 * count);
    put16(out, 2 * count);
    put16(out, 16);
    out += "data";
    put32(out, data_bytes);
    for (std::size_t i = 0; i < frames; ++i) {
        for (const auto& c : channels) {
            // Full scale maps to 32767 on both sides, so -1.0 becomes -32767 and only input beyond
            // -1 can reach -32768.
            double v = std::round(static_cast<double>(c[i]) * 32767.0);
            if (v > 32767.0) v = 32767.0;
            if (v < -32768.0) v = -32768.0;
            // The step through int32 keeps negative values defined, as a negative double cast
            // straight to unsigned is not: -1 becomes 0xFFFFFFFF and is masked to 0xFFFF.
            put16(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) & 0xFFFF);
        }
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

inline bool write_wav(const std::string& path, const std::vector<float>& mono, int rate) {
    return write_wav(path, std::vector<std::vector<float>>{mono}, rate);
}

inline WavData read_wav(const std::string& path) {
    using namespace wav_detail;
    WavData w;
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        w.error = "cannot open";
        return w;
    }
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The length test comes first, so the reads of bytes 0 to 11 here and below stay inside the
    // string.
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    if (get32(s, 4) + 8 != s.size()) {
        w.error = "RIFF size does not match the file size";
        return w;
    }
    bool have_fmt = false;
    std::size_t at = 12;
    while (at + 8 <= s.size()) {
        std::string id = s.substr(at, 4);
        std::size_t len = get32(s, at + 4);
        std::size_t body = at + 8;
        // Checked before any branch reads the body, so a false length cannot lead past the end.
        if (body + len > s.size()) {
            w.error = "chunk '" + id + "' runs past the end";
            return w;
        }
        if (id == "fmt ") {
            if (len < 16 || get16(s, body) != 1) {
                w.error = "not PCM";
                return w;
            }
            w.channels = static_cast<int>(get16(s, body + 2));
            w.rate = static_cast<int>(get32(s, body + 4));
            w.bits = static_cast<int>(get16(s, body + 14));
            std::uint32_t block = get16(s, body + 12);
            std::uint32_t byte_rate = get32(s, body + 8);
            // Refusing zero channels here also keeps the frame-size division for the data chunk
            // from dividing by zero.
            if (w.bits != 16 || w.channels < 1 ||
                block != static_cast<std::uint32_t>(w.channels * 2) ||
                byte_rate != static_cast<std::uint32_t>(w.rate) * block) {
                w.error = "inconsistent or non-16-bit format";
                return w;
            }
            have_fmt = true;
        } else if (id == "data") {
            // Until fmt has been read, channels is 0 and the frame size below would be 0 too.
            if (!have_fmt) {
                w.error = "data before fmt";
                return w;
            }
            if (len % static_cast<std::size_t>(w.channels * 2) != 0) {
                w.error = "data is not whole frames";
                return w;
            }
            w.samples.resize(len / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i) {
                w.samples[i] = static_cast<std::int16_t>(get16(s, body + 2 * i));
            }
            // The first data chunk ends the read; whatever chunks follow it are not looked at.
            return w;
        }
        // Chunks are padded to even length, so a body of 5 bytes moves on by 6. Chunks with other
        // ids are skipped this way.
        at = body + len + (len & 1);
    }
    w.error = have_fmt ? "no data chunk" : "no fmt chunk";
    return w;
}

}  // namespace eggfall::sfxgen
