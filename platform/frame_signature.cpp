#include "platform/frame_signature.hpp"

#include <algorithm>

namespace eggfall {

namespace {
constexpr std::uint64_t kSeed = 0x6a09e667f3bcc909ULL;
}  // namespace

void FrameSignature::mix(std::uint64_t v) {
    // One round of a strong 64-bit mixer per value: order matters, and no two nearby values
    // (a picture one pixel to the side) sum alike.
    std::uint64_t h = hash_ ^ (v + 0x9e3779b97f4a7c15ULL + (hash_ << 6) + (hash_ >> 2));
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    hash_ = h;
}

void FrameSignature::begin_frame(double view_width, double view_height) {
    hash_ = kSeed;
    calls_ = 0;
    mix_double(view_width);
    mix_double(view_height);
}

void FrameSignature::draw_sprite(const SpriteSheet& sprite, int frame, double x, double y,
                                 double xscale, double yscale, double angle, double alpha) {
    ++calls_;
    mix(1);
    // The sheet by its address: sprites live as long as the game.
    mix(reinterpret_cast<std::uintptr_t>(&sprite));
    mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(frame)));
    mix_double(x);
    mix_double(y);
    mix_double(xscale);
    mix_double(yscale);
    mix_double(angle);
    mix_double(alpha);
}

void FrameSignature::draw_text(double x, double y, const std::string& text,
                               const TextStyle& style) {
    ++calls_;
    mix(2);
    mix_double(x);
    mix_double(y);
    mix(text.size());
    // Eight bytes at a time, the tail zero-padded.
    for (size_t i = 0; i < text.size(); i += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + i, std::min<size_t>(8, text.size() - i));
        mix(chunk);
    }
    mix(style.colour);
    mix(static_cast<std::uint64_t>(style.font));
    mix(static_cast<std::uint64_t>(style.halign) << 8 | static_cast<std::uint64_t>(style.valign));
}

}  // namespace eggfall
