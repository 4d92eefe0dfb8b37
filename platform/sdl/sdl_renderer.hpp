#pragma once
// Renderer on an SDL_Renderer: sprite sheets as textures (loaded on first use, from the sheet
// rasterised for the output's pixel scale: NAME.png, NAME@2x.png or NAME@3x.png), text through
// SDL_ttf at the output's real pixel size with a cache of rendered texts, and the view
// letterboxed into whatever size the output has. A missing sheet or font is logged once and
// drawn around (an outlined stand-in for a sheet, no text for a font); nothing crashes.
//
// On a software output every scaled, mirrored or turned picture costs SDL temporary surfaces
// and a resampling per draw, so there each picture is made once at the output's scale (the
// very pixels SDL would make for that draw) and kept until the view's scale changes; drawing
// it is then a plain copy or blend. A GPU output scales and turns for free and draws the sheets
// directly.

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
#include "platform/sdl/pixel_blend.hpp"
#include "platform/sdl/sheet_loader.hpp"

namespace eggfall {

class SdlRenderer : public Renderer {
public:
    static constexpr SDL_Color kBarColour{12, 12, 16, 255};

    // `surface`: the surface a software renderer was made over (SDL_CreateSoftwareRenderer),
    // so kept pictures can be drawn into it by the game's own loop; a window's is found itself.
    SdlRenderer(SDL_Renderer* renderer, std::string asset_dir, Device& device,
                SDL_Surface* surface = nullptr);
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
    // A step the window drew nothing in: sheets unused for a while are let go of all the same
    // (on a software output once their pictures are kept).
    void idle_tick();
    // Sheets come decoded from this loader (which must outlive the renderer) rather than
    // from their files when first drawn; null: from the files.
    void use_loader(SheetLoader* loader) { loader_ = loader; }
    // Makes the sheet's texture now, between frames, so its first draw finds it made.
    void prepare(const SpriteSheet& sprite);
    bool prepared(const SpriteSheet& sprite) const;
    // The raster sheets are taken at, as of the last begin_frame.
    int raster_scale() const { return raster_scale_; }
    // Whether pictures are kept at the output's scale (the software output's way) or the
    // sheets are drawn scaled and turned each time (a GPU's). Chosen from the renderer; the
    // choice can be overridden, which drops what was kept.
    bool keeps_pictures() const { return keep_pictures_; }
    void keep_pictures(bool keep);
    // The most the kept pictures may hold. Past it the least recently used go first, and a
    // picture that still does not fit is drawn the direct way (said once in the log).
    static constexpr size_t kPictureBudgetBytes = size_t{96} << 20;
    void set_picture_budget(size_t bytes) { picture_budget_ = bytes; }
    // Forgets the kept pictures (the sheets stay); they are made again as they are drawn.
    void drop_pictures();
    // What the kept pictures hold, in bytes of pixels, and how many there are.
    size_t kept_picture_bytes() const { return picture_bytes_; }
    size_t kept_pictures() const { return pictures_.size(); }
    // What the loaded sheets hold, in bytes of pixels.
    size_t sheet_bytes() const;
    // Which raster of the sheets suits an output of `scale` pixels per view pixel: 1, 2 or 3
    // times the manifest's size, the smallest that is not magnified.
    static int raster_scale_for(double scale);
    // The raster for one draw: the view's scale times the picture's own.
    static int raster_for_draw(double view_scale, double xscale, double yscale);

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
        // Tells this sheet's kept pictures from those of a sheet that was at the same address.
        std::uint32_t id = 0;
        SDL_Texture* texture = nullptr;
        int tex_w = 0;
        int tex_h = 0;
        // No pixel of the picture is transparent.
        bool opaque = false;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // The raster asked for (the file may have had only a smaller one).
        int raster = 1;
        // Drawn from a stand-in, the file being missing: never let go and read again.
        bool stand_in = false;
        // When the texture itself was last drawn or cut from, in ticks and in drawn frames.
        std::uint64_t last_used = 0;
        std::uint64_t last_frame = 0;
    };
    // One draw's picture as the output shows it: scaled, mirrored and turned, at (dx, dy)
    // from where the drawn rectangle's corner lands (turning grows the picture).
    struct PictureKey {
        std::uint32_t sheet = 0;
        int frame = 0;
        double xscale = 1, yscale = 1, angle = 0;
        bool operator==(const PictureKey&) const = default;
    };
    struct PictureKeyHash {
        size_t operator()(const PictureKey& k) const;
    };
    // A piece of a picture, at (x, y) from where the drawn rectangle's corner lands.
    struct Piece {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // Drawn by the game's own loop instead: premultiplied, w x h, and no texture; with
        // the stretches of each row that show (those of row y from runs[row_runs[y]] up to
        // runs[row_runs[y + 1]]), none for a piece drawn whole by a copy.
        std::vector<Uint32> pixels;
        std::vector<PixelRun> runs;
        std::vector<std::uint32_t> row_runs;
    };
    // A big picture with much transparent area (a long slanting shelf) is kept as upright
    // strips cut to what shows in each, so its blend passes over far fewer clear pixels; a
    // turned picture grows beyond its rectangle, so its pieces may start left of or above it.
    struct Picture {
        std::vector<Piece> pieces;  // none when nothing of it shows
        // Every pixel opaque (one piece), so a copy draws it when it is not faded.
        bool opaque = false;
        size_t bytes = 0;
        std::uint64_t last_used = 0;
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

    // The sheet's record (its size, opacity, id), loading it when there is none yet; its
    // texture may have been let go since.
    Sheet& sheet_record(const SpriteSheet& sprite, int raster);
    // The record with its texture, loaded again if it was let go.
    Sheet& sheet_for(const SpriteSheet& sprite, int raster);
    void reload(Sheet& sheet, const SpriteSheet& sprite);
    void load_texture(Sheet& sheet, const SpriteSheet& sprite);
    void trim_sheets();
    void keep_last_draws(const Sheet& sheet);
    Picture* keep_picture(const PictureKey& key, const Sheet& sheet, const SDL_Rect& src, int w,
                          int h, SDL_FPoint centre, int flip);
    SheetLoader::Decoded take_decoded(const std::string& name, int raster);
    Picture* picture_for(const PictureKey& key, const Sheet& sheet, const SDL_Rect& src, int w,
                         int h, SDL_FPoint centre, int flip);
    bool make_picture(const Sheet& sheet, const SDL_Rect& src, int w, int h, SDL_FPoint centre,
                      int flip, double angle, Picture& out);
    // False when a piece could not be made; the pieces made so far stay in `out`.
    bool cut_into_pieces(const std::vector<Uint32>& pixels, int tw, int th, int ox, int oy,
                         Picture& out);
    void free_picture(Picture& picture);
    // Draws a kept picture with the game's own loop straight into the output; false when the
    // output cannot be reached that way (the pictures then go back to SDL's textures).
    bool blit_picture(const Picture& picture, int x0, int y0, Uint8 alpha_mod);
    // Whether kept pictures are drawn by the game's own loop: a software output in a 32-bit
    // format with alpha (or the unused byte) on top, whose pixels can be reached.
    bool own_blit_possible() const;
    void drop_pictures_of(std::uint32_t sheet);
    void sweep_pictures();
    // Fills the view black where `cover` (an opaque picture about to be drawn, or none) leaves
    // it showing, once per frame before the first thing is drawn into it.
    void settle_view(const SDL_Rect* cover);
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
    // Drawn frames and idle steps: the clock sheets are let go by.
    std::uint64_t ticks_ = 0;

    std::unordered_map<const SpriteSheet*, Sheet> sheets_;
    std::uint32_t next_sheet_id_ = 1;
    bool keep_pictures_ = false;
    // The output's own format, which opaque pictures take so that drawing them is a copy.
    Uint32 out_format_ = SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* surface_ = nullptr;
    bool own_blit_ = false;
    std::unordered_map<PictureKey, Picture, PictureKeyHash> pictures_;
    // Draws seen once, by the frame they were last seen in: a picture is made when its draw
    // comes again in a later frame, so a one-off frame (a screenshot) or a size that changes
    // every frame is drawn the direct way instead of making pictures no frame reuses.
    // With what a picture of it would be made from, so it can be kept when its sheet goes.
    struct Seen {
        std::uint64_t frame = 0;
        SDL_Rect src{0, 0, 0, 0};
        int w = 0, h = 0;
        SDL_FPoint centre{0, 0};
        int flip = 0;
    };
    std::unordered_map<PictureKey, Seen, PictureKeyHash> seen_;
    size_t picture_bytes_ = 0;
    size_t picture_budget_ = kPictureBudgetBytes;
    bool told_picture_budget_ = false;
    bool told_picture_failed_ = false;
    // The view's rectangle in output pixels, and whether it still waits for its black.
    SDL_Rect view_clip_{0, 0, 0, 0};
    bool view_pending_ = false;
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
