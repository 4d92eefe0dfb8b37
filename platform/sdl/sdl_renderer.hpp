#pragma once
// Renderer on an SDL_Renderer: sprite sheets as textures (loaded on first use, from the sheet
// rasterised for the output's pixel scale: NAME.png, NAME@2x.png or NAME@3x.png), text through
// SDL_ttf at the output's real pixel size with a cache of rendered texts, and the view
// letterboxed into whatever size the output has. A missing sheet or font is logged once and
// drawn around (an outlined stand-in for a sheet, no text for a font); nothing crashes.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/api.hpp"
#include "platform/letterbox.hpp"
#include "platform/sdl/sheet_loader.hpp"

namespace eggfall {

class SdlRenderer : public Renderer {
public:
    // Font sizes in view pixels; texts are rendered at these times the output's scale.
    static constexpr double kGuiSize = 22;
    static constexpr double kGuiSmallSize = 15;
    static constexpr double kGuiMapSize = 18;
    static constexpr SDL_Color kBarColour{12, 12, 16, 255};

    SdlRenderer(SDL_Renderer* renderer, std::string asset_dir, Device& device);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void begin_frame(double view_width, double view_height) override;
    void draw_sprite(const SpriteSheet& sprite, int frame, double x, double y, double xscale,
                     double yscale, double angle, double alpha) override;
    void draw_text(double x, double y, const std::string& text, const TextStyle& style) override;
    void end_frame() override;

    // The render device lost its textures: forget them all; they reload on next use.
    void drop_textures();
    // Sheets come decoded from this loader (which must outlive the renderer) rather than
    // from their files when first drawn; null: from the files.
    void use_loader(SheetLoader* loader) { loader_ = loader; }
    // Makes the sheet's texture now, between frames, so its first draw finds it made.
    void prepare(const SpriteSheet& sprite);
    bool prepared(const SpriteSheet& sprite) const;
    // The raster sheets are taken at, as of the last begin_frame.
    int raster_scale() const { return raster_scale_; }
    // Which raster of the sheets suits an output of `scale` pixels per view pixel: 1, 2 or 3
    // times the manifest's size, the smallest that is not magnified.
    static int raster_scale_for(double scale);

    // The view's place in the output, in output pixels, as of the last begin_frame.
    const Letterbox& letterbox() const { return box_; }
    int output_width() const { return out_w_; }
    int output_height() const { return out_h_; }
    SDL_Renderer* sdl() const { return renderer_; }
    size_t cached_texts() const;

    // Drawing in output pixels, outside the view's clip, for the platform's own overlays.
    void fill_rect_px(float x, float y, float w, float h, SDL_Color c);
    void fill_rounded_px(float x, float y, float w, float h, float radius, SDL_Color c);
    void text_px(float x, float y, std::string_view text, int pixel_size, SDL_Color c,
                 HAlign halign, VAlign valign);

private:
    struct Sheet {
        std::string name;
        SDL_Texture* texture = nullptr;
        int tex_w = 0;
        int tex_h = 0;
        // No pixel of the picture is transparent.
        bool opaque = false;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::uint64_t last_used = 0;
    };
    struct SvHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TextMap = std::unordered_map<std::string, CachedText, SvHash, std::equal_to<>>;

    Sheet& sheet_for(const SpriteSheet& sprite);
    SheetLoader::Decoded take_decoded(const std::string& name);
    SDL_Texture* make_stand_in(const SpriteSheet& sprite, int& w, int& h);
    TTF_Font* font_at(int pixel_size);
    const CachedText* text_texture(std::string_view text, int pixel_size, SDL_Color c,
                                   HAlign halign);
    void draw_text_at(float px, float py, std::string_view text, int pixel_size, SDL_Color c,
                      HAlign halign, VAlign valign);
    void clear_text_cache();
    void close_fonts();

    SDL_Renderer* renderer_;
    std::string asset_dir_;
    Device& device_;
    Letterbox box_;
    int out_w_ = 0;
    int out_h_ = 0;
    double last_scale_ = 0;
    int raster_scale_ = 1;
    bool told_missing_raster_ = false;
    SheetLoader* loader_ = nullptr;
    std::uint64_t frame_ = 0;

    std::unordered_map<const SpriteSheet*, Sheet> sheets_;
    std::map<int, TTF_Font*> fonts_;
    bool font_missing_ = false;
    bool ttf_owned_ = false;
    // Rendered texts by (pixel size, colour, alignment), then by the text itself.
    std::unordered_map<std::uint64_t, TextMap> texts_;
    std::vector<SDL_FRect> rows_;
};

// The game's blue-green-red colour as SDL's.
SDL_Color sdl_colour(Colour c, double alpha = 1.0);

}  // namespace eggfall
