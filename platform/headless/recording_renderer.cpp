/*
 * Keeps each draw call as plain data that tests can search.
 */
#include "platform/headless/recording_renderer.hpp"

namespace eggfall {

void RecordingRenderer::draw_sprite(const SpriteSheet& sprite, int frame, double x, double y,
                                    double xscale, double yscale, double angle, double alpha) {
    sprites.push_back({sprite.name, frame, x, y, xscale, yscale, angle, alpha});
}

// The pointer leads into texts, so it is good only until the next draw_text() or begin_frame().
const RecordingRenderer::TextDraw* RecordingRenderer::find_text(const std::string& text) const {
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

}  // namespace eggfall
