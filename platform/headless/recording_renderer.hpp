#pragma once
// A renderer that draws nothing and remembers what it was asked to draw, for tests and for
// measuring the game's own drawing cost without a picture. Each text comes with the view
// rectangle its line covers in the game's font, so a test can see what it overlaps.

#include <string>
#include <vector>

#include "platform/api.hpp"
#include "platform/text_metrics.hpp"

namespace eggfall {

class RecordingRenderer : public Renderer {
public:
    struct SpriteDraw {
        std::string sprite;
        int frame;
        double x, y, xscale, yscale, angle, alpha;
    };
    struct TextDraw {
        double x, y;
        std::string text;
        TextStyle style;
        TextBox box;
    };
    void begin_frame(double, double) override {
        sprites.clear();
        texts.clear();
    }
    void draw_sprite(const SpriteSheet& sprite, int frame, double x, double y, double xscale,
                     double yscale, double angle, double alpha) override;
    void draw_text(double x, double y, const std::string& text, const TextStyle& style) override {
        texts.push_back({x, y, text, style, text_box(x, y, text, style)});
    }
    void end_frame() override {}
    // The first text drawn that equals `text`, or nullptr.
    const TextDraw* find_text(const std::string& text) const;

    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
};

}  // namespace eggfall
