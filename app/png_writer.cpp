/*
 * Keeps an RGB picture in memory and encodes it as a PNG with its own compressor. Each row gets a
 * filter byte, the rows go through a small deflate coder, and the result is wrapped in chunks with
 * a length and a checksum. Bits and whole bytes are appended to one string, so the bit writer must
 * be flushed before whole bytes follow it. The file is opened only once all bytes are ready.
 */
#include "app/png_writer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace eggfall {

// Negative sizes become 0. `pixels` is sized from the members, not the arguments, so width and
// height must be declared before it in the class.
RgbImage::RgbImage(int w, int h, std::uint32_t fill)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    fill_rect(0, 0, width, height, fill);
}

// `rgb` is 0xRRGGBB. Points outside the picture are ignored, so callers may draw across its edges.
void RgbImage::set(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3];
    p[0] = static_cast<std::uint8_t>(rgb >> 16);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb);
}

std::uint32_t RgbImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3];
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

void RgbImage::fill_rect(int x, int y, int w, int h, std::uint32_t rgb) {
    // Clips to the picture: x = -2 with w = 5 fills columns 0 to 2.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    // The first row pixel by pixel, the others copied from it.
    const size_t stride = static_cast<size_t>(width) * 3;
    const size_t span = static_cast<size_t>(x1 - x0) * 3;
    std::uint8_t* first = &pixels[static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 3];
    for (size_t i = 0; i < span; i += 3) {
        first[i] = static_cast<std::uint8_t>(rgb >> 16);
        first[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
        first[i + 2] = static_cast<std::uint8_t>(rgb);
    }
    for (int yy = y0 + 1; yy < y1; ++yy)
        std::memcpy(first + static_cast<size_t>(yy - y0) * stride, first, span);
}

namespace {

// Starts at `from` so that a chunk's CRC can be taken in place, leaving out the length before it.
// The table is built once, on the first call.
std::uint32_t crc32(const std::string& bytes, size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// High byte first, as PNG and zlib want: 258 goes out as 0, 0, 1, 2.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// Deflate bits go out least significant first; Huffman codes most significant first.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bit((value >> i) & 1);
    }
    void code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) bit((code >> i) & 1);
    }
    // Fills the rest of the byte with zero bits. bit() calls it on a full byte; from outside it
    // belongs only at the end of the stream, since padding in the middle would be read as data.
    void flush() {
        if (used_ > 0) out_.push_back(static_cast<char>(acc_));
        acc_ = 0;
        used_ = 0;
    }

private:
    void bit(std::uint32_t b) {
        acc_ |= b << used_;
        if (++used_ == 8) flush();
    }
    std::string& out_;
    std::uint32_t acc_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of a symbol 0..287.
void literal_code(BitWriter& w, int sym) {
    // Symbol 65 becomes 0x71 in 8 bits; the end mark 256 becomes seven zero bits.
    if (sym < 144) w.code(0x30 + sym, 8);
    else if (sym < 256) w.code(0x190 + sym - 144, 9);
    else if (sym < 280) w.code(sym - 256, 7);
    else w.code(0xc0 + sym - 280, 8);
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768; anything smaller would run the index
// below 0. Length 20 at distance 100 gives symbol 269 (base 19) with 1 in two extra bits, then
// distance code 13 (base 97) with 3 in five.
void match_code(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[static_cast<size_t>(l)] > length) --l;
    literal_code(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<size_t>(l)]),
           kLengthExtra[static_cast<size_t>(l)]);
    int d = 29;
    while (kDistBase[static_cast<size_t>(d)] > distance) --d;
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - kDistBase[static_cast<size_t>(d)]),
           kDistExtra[static_cast<size_t>(d)]);
}

// How many bytes from the start the two runs agree on, up to `limit`: eight at a time.
int common_length(const std::uint8_t* a, const std::uint8_t* b, int limit) {
    int len = 0;
    while (len + 8 <= limit) {
        std::uint64_t x, y;
        std::memcpy(&x, a + len, 8);
        std::memcpy(&y, b + len, 8);
        // If the runs first differ in byte 2, the XOR has 16 to 23 zero bits ahead of the
        // difference, and dividing by 8 gives 2.
        if (x != y) {
            // The first byte that differs: the lowest one on a little-endian machine.
            const std::uint64_t d = x ^ y;
            if constexpr (std::endian::native == std::endian::little)
                return len + std::countr_zero(d) / 8;
            else return len + std::countl_zero(d) / 8;
        }
        len += 8;
    }
    while (len < limit && a[len] == b[len]) ++len;
    return len;
}

// A zlib stream of one fixed-code deflate block; matches are found through hash chains over
// the last 32 KiB, which is plenty for pictures of flat colours.
std::string zlib_compress(const std::vector<std::uint8_t>& data) {
    std::string out;
    // The two-byte zlib header: deflate with a 32 KiB window. Read as one number it must divide by
    // 31.
    out.push_back(0x78);
    out.push_back(0x01);
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    constexpr int kWindow = 32768, kHashSize = 1 << 15, kMaxChain = 48, kMaxLen = 258;
    // `head` holds the newest position for each hash and `prev` the one before it, by position
    // modulo the window; -1 ends a chain. common_length compares the bytes themselves, so a shared
    // hash cannot give a false match.
    std::vector<int> head(kHashSize, -1), prev(kWindow, -1);
    const int n = static_cast<int>(data.size());
    auto hash = [&](int i) {
        return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1);
    };
    auto insert = [&](int i) {
        // A hash takes three bytes, so the last two positions are not entered.
        if (i + 2 >= n) return;
        const int h = hash(i);
        prev[i & (kWindow - 1)] = head[h];  // i % kWindow: i is never negative
        head[h] = i;
    };
    // The positions from..from+count-1 in turn, as insert() puts them, the bytes read once.
    auto insert_run = [&](int from, int count) {
        const int last = std::min(from + count, n - 2);
        if (from >= last) return;
        const std::uint8_t* d = data.data();
        unsigned b1 = d[from], b2 = d[from + 1];
        for (int k = from; k < last; ++k) {
            const unsigned b3 = d[k + 2];
            const int h = static_cast<int>(((b1 << 10) ^ (b2 << 5) ^ b3) & (kHashSize - 1));
            prev[k & (kWindow - 1)] = head[h];
            head[h] = k;
            b1 = b2;
            b2 = b3;
        }
    };
    int i = 0;
    while (i < n) {
        int best_len = 0, best_dist = 0;
        if (i + 2 < n) {
            // The search comes before position i is entered: otherwise i would find itself at
            // distance 0, and the slot of the candidate exactly 32768 back, which i shares, would
            // be overwritten.
            int cand = head[hash(i)];
            for (int chain = 0; cand >= 0 && i - cand <= kWindow && chain < kMaxChain; ++chain) {
                const int limit = std::min(kMaxLen, n - i);
                const int len = common_length(data.data() + cand, data.data() + i, limit);
                // Strictly longer, so the nearest of equal matches wins; it takes no more distance
                // bits than a farther one.
                if (len > best_len) {
                    best_len = len;
                    best_dist = i - cand;
                    if (len == limit) break;
                }
                cand = prev[cand & (kWindow - 1)];
            }
        }
        // Deflate has no match shorter than 3. A match may overlap its own output: 300 equal bytes
        // become one literal, then lengths 258 and 41, both at distance 1.
        if (best_len >= 3) {
            match_code(w, best_len, best_dist);
            insert_run(i, best_len);
            i += best_len;
        } else {
            literal_code(w, data[i]);
            insert(i);
            ++i;
        }
    }
    // The end mark and the padding must be out before the checksum, which starts on a whole byte.
    literal_code(w, 256);
    w.flush();
    // Adler-32, reduced every 5552 bytes (the most that cannot overflow 32 bits), which gives
    // what reducing at every byte gives.
    std::uint32_t a = 1, b = 0;
    for (size_t at = 0; at < data.size();) {
        const size_t end = std::min(data.size(), at + 5552);
        for (; at < end; ++at) {
            a += data[at];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    put32(out, b << 16 | a);
    return out;
}

// The length counts the data alone, while the CRC covers type and data; that is why `start` is
// taken after the length. An empty IEND is 12 bytes.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    put32(out, crc32(out, start));
}

}  // namespace

std::string encode_png(const RgbImage& image) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(image.width));
    put32(ihdr, static_cast<std::uint32_t>(image.height));
    // The explicit length keeps the zero bytes, at which a plain C string would end. IHDR comes to
    // 4 + 4 + 5 = 13 bytes.
    ihdr +=
        std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(out, "IHDR", ihdr);
    // Every row starts with its filter type: none.
    const size_t row = static_cast<size_t>(image.width) * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(row * y),
                   image.pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
    }
    chunk(out, "IDAT", zlib_compress(raw));
    chunk(out, "IEND", "");
    return out;
}

bool write_png(const RgbImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "writing " + path + " failed: the picture is empty";
        return false;
    }
    const std::string bytes = encode_png(image);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing here writes out what is still buffered, so a full disk shows up in `f` before
    // success is reported.
    if (f) f.close();
    if (!f) {
        error = "writing " + path + " failed: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace eggfall
