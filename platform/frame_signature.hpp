#pragma once
// A renderer that draws nothing and sums up what it was asked to draw: two frames with the same
// signature show the same picture, so a backend can leave the screen as it is (and the machine
// idle) while nothing on it changes. Every argument of every call goes into the sum, in order;
// taking one costs the game's walk over its draw list and no allocation.

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/api.hpp"

namespace eggfall {

class FrameSignature : public Renderer {
public:
    void begin_frame(double view_width, double view_height) override;
    void draw_sprite(const SpriteSheet& sprite, int frame, double x, double y, double xscale,
                     double yscale, double angle, double alpha) override;
    void draw_text(double x, double y, const std::string& text, const TextStyle& style) override;
    void end_frame() override {}

    // Adds something else the picture depends on (an overlay's state, the output's size).
    void mix(std::uint64_t v);
    void mix_double(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    // The sum of everything since the last begin_frame.
    std::uint64_t value() const { return hash_; }
    // Draw calls since the last begin_frame.
    int calls() const { return calls_; }

private:
    std::uint64_t hash_ = 0;
    int calls_ = 0;
};

}  // namespace eggfall
