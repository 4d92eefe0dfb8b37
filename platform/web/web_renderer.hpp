#pragma once
// Renderer on the page's canvas (a 2D context): the built sprite sheets, loaded by the page in
// the density nearest the screen's, and texts in the game's font at the canvas's real pixel
// size. The canvas has the page's size times the device pixel ratio, and the view is
// letterboxed into it. The page records a frame's drawing and paints it at present(); a frame
// that needs a picture still on its way is not shown. A sheet the build does not have is
// logged once and drawn as an outlined stand-in, as on the desktop.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/api.hpp"
#include "platform/letterbox.hpp"

namespace eggfall {

// A colour for the page: red, green, blue and alpha, 0..255 each.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
Rgba rgba_of(Colour c, double alpha = 1.0);

class WebRenderer : public Renderer {
public:
    static constexpr Rgba kBarColour{12, 12, 16, 255};

    explicit WebRenderer(Device& device) : device_(device) {}

    void begin_frame(double view_width, double view_height) override;
    void draw_sprite(const SpriteSheet& sprite, int frame, double x, double y, double xscale,
                     double yscale, double angle, double alpha) override;
    void draw_text(double x, double y, const std::string& text, const TextStyle& style) override;
    void end_frame() override;
    // Shows the frame drawn since begin_frame (the game's and the overlays'); false when it
    // waits for a picture that is still loading, and the last frame stays on the screen.
    bool present();

    // The view's place in the canvas, in canvas pixels, as of the last begin_frame.
    const Letterbox& letterbox() const { return box_; }
    int output_width() const { return out_w_; }
    int output_height() const { return out_h_; }
    // Canvas pixels per page (CSS) pixel.
    double density() const;

    // Drawing in canvas pixels, outside the view's clip, for the platform's own overlays.
    void fill_rect_px(double x, double y, double w, double h, Rgba c);
    void fill_rounded_px(double x, double y, double w, double h, double radius, Rgba c);
    void line_px(double x1, double y1, double x2, double y2, double width, Rgba c);
    void text_px(double x, double y, const std::string& text, double pixel_size, Rgba c,
                 HAlign halign, VAlign valign);
    void unclip();

private:
    struct Sheet {
        std::string name;
        int id = -1;
    };
    Sheet& sheet_for(const SpriteSheet& sprite);

    Device& device_;
    Letterbox box_;
    int out_w_ = 0;
    int out_h_ = 0;
    bool clipped_ = false;
    std::unordered_map<const SpriteSheet*, Sheet> sheets_;
};

}  // namespace eggfall
