#include "platform/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include "platform/sdl/pixel_blend.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall {

namespace {

// Texts unused for this many frames are freed; the sweep runs every kSweepEvery frames.
constexpr std::uint64_t kTextIdleFrames = 120;
constexpr std::uint64_t kSweepEvery = 60;
constexpr size_t kTextCacheSoftCap = 512;
// Kept pictures unused this long are freed (a room left behind).
constexpr std::uint64_t kPictureIdleFrames = 600;
// A draw seen once and not again within this many frames is forgotten.
constexpr std::uint64_t kSeenFrames = 120;
// Sheets unused this many ticks (drawn frames and steps with nothing drawn) let go of their
// pixels: soon where kept pictures are drawn instead, after a screen left behind elsewhere.
constexpr std::uint64_t kSheetIdleTicksKept = 60;
constexpr std::uint64_t kSheetIdleTicksDirect = 600;
constexpr std::uint64_t kTrimEvery = 15;

const char* const kFontFile = "DejaVuSans-Bold.ttf";

std::uint64_t text_group(int pixel_size, SDL_Color c, HAlign halign) {
    return (static_cast<std::uint64_t>(pixel_size) << 40) |
           (static_cast<std::uint64_t>(halign) << 32) | (static_cast<std::uint64_t>(c.r) << 24) |
           (static_cast<std::uint64_t>(c.g) << 16) | (static_cast<std::uint64_t>(c.b) << 8) | c.a;
}

// Whether the pixel centre (px, py) lies in a w x h rectangle with corners of radius r.
bool in_rounded(double px, double py, double w, double h, double r) {
    if (px < 0 || py < 0 || px > w || py > h) return false;
    const double dx = std::max({r - px, 0.0, px - (w - r)});
    const double dy = std::max({r - py, 0.0, py - (h - r)});
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

SDL_Color sdl_colour(Colour c, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    return SDL_Color{static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>((c >> 16) & 0xFF),
                     static_cast<Uint8>(std::lround(a * 255))};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string asset_dir, Device& device,
                         SDL_Surface* surface)
    : renderer_(renderer), asset_dir_(std::move(asset_dir)), device_(device), surface_(surface) {
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0) {
            ttf_owned_ = true;
        } else {
            device_.log(std::string("text drawing is unavailable (") + TTF_GetError() +
                        "); texts are not drawn");
            font_missing_ = true;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        keep_pictures_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                         (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // A window's surface has its own format; a surface the caller made is taken to be the
    // common one (a picture in another format still draws right, only through a conversion).
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
        const Uint32 f = SDL_GetWindowPixelFormat(window);
        if (SDL_BYTESPERPIXEL(f) == 4 && !SDL_ISPIXELFORMAT_INDEXED(f)) out_format_ = f;
    }
    if (surface_) out_format_ = surface_->format->format;
    own_blit_ = own_blit_possible();
}

bool SdlRenderer::own_blit_possible() const {
    if (!keep_pictures_) return false;
    if (out_format_ != SDL_PIXELFORMAT_ARGB8888 && out_format_ != SDL_PIXELFORMAT_RGB888)
        return false;
    return surface_ || SDL_RenderGetWindow(renderer_);
}

void SdlRenderer::keep_pictures(bool keep) {
    drop_pictures();
    // The sheets are converted for the way they are drawn.
    for (auto& [sprite, sheet] : sheets_)
        if (sheet.texture) SDL_DestroyTexture(sheet.texture);
    sheets_.clear();
    keep_pictures_ = keep;
    own_blit_ = own_blit_possible();
}

size_t SdlRenderer::PictureKeyHash::operator()(const PictureKey& k) const {
    const auto mix = [](size_t h, size_t v) {
        return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    };
    size_t h = std::hash<std::uint32_t>{}(k.sheet);
    h = mix(h, std::hash<int>{}(k.frame));
    h = mix(h, std::hash<double>{}(k.xscale));
    h = mix(h, std::hash<double>{}(k.yscale));
    return mix(h, std::hash<double>{}(k.angle));
}

SdlRenderer::~SdlRenderer() {
    drop_textures();
    close_fonts();
    if (ttf_owned_) TTF_Quit();
}

void SdlRenderer::drop_textures() {
    drop_pictures();
    for (auto& [sprite, sheet] : sheets_)
        if (sheet.texture) SDL_DestroyTexture(sheet.texture);
    sheets_.clear();
    clear_text_cache();
}

void SdlRenderer::free_picture(Picture& picture) {
    for (Piece& piece : picture.pieces)
        if (piece.texture) SDL_DestroyTexture(piece.texture);
    picture.pieces.clear();
    picture_bytes_ -= picture.bytes;
    picture.bytes = 0;
}

void SdlRenderer::drop_pictures() {
    for (auto& [key, picture] : pictures_) free_picture(picture);
    pictures_.clear();
    seen_.clear();
    picture_bytes_ = 0;
}

void SdlRenderer::drop_pictures_of(std::uint32_t sheet) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->first.sheet != sheet) {
            ++it;
            continue;
        }
        free_picture(it->second);
        it = pictures_.erase(it);
    }
    std::erase_if(seen_, [sheet](const auto& entry) { return entry.first.sheet == sheet; });
}

void SdlRenderer::sweep_pictures() {
    std::erase_if(seen_,
                  [this](const auto& entry) { return frame_ - entry.second.frame >= kSeenFrames; });
    // Idle ones first; then, while over the budget, the least recently used.
    std::uint64_t idle = kPictureIdleFrames;
    while (true) {
        for (auto it = pictures_.begin(); it != pictures_.end();) {
            if (frame_ - it->second.last_used < idle) {
                ++it;
                continue;
            }
            free_picture(it->second);
            it = pictures_.erase(it);
        }
        if (picture_bytes_ <= picture_budget_ || idle <= 1) return;
        idle = std::max<std::uint64_t>(1, idle / 4);
    }
}

void SdlRenderer::clear_text_cache() {
    for (auto& [group, map] : texts_)
        for (auto& [text, entry] : map) SDL_DestroyTexture(entry.texture);
    texts_.clear();
}

void SdlRenderer::close_fonts() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

size_t SdlRenderer::sheet_bytes() const {
    size_t n = 0;
    for (const auto& [sprite, sheet] : sheets_)
        if (sheet.texture) n += static_cast<size_t>(sheet.tex_w) * sheet.tex_h * 4;
    return n;
}

size_t SdlRenderer::cached_texts() const {
    size_t n = 0;
    for (const auto& [group, map] : texts_) n += map.size();
    return n;
}

void SdlRenderer::begin_frame(double view_width, double view_height) {
    ++frame_;
    ++ticks_;
    if (SDL_GetRendererOutputSize(renderer_, &out_w_, &out_h_) != 0) {
        out_w_ = static_cast<int>(view_width);
        out_h_ = static_cast<int>(view_height);
    }
    box_ = fit_view(view_width, view_height, out_w_, out_h_);
    if (box_.scale != last_scale_) {
        // Texts are rendered for one pixel scale; a new scale needs new fonts and new texts.
        clear_text_cache();
        close_fonts();
        last_scale_ = box_.scale;
        // And pictures for one raster: a window going full screen may need a sharper one.
        const int raster = raster_scale_for(box_.scale);
        if (raster != raster_scale_) {
            drop_textures();
            raster_scale_ = raster;
        }
        // Kept pictures are made for one scale.
        drop_pictures();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    view_clip_ = SDL_Rect{
        static_cast<int>(std::lround(box_.offset_x)), static_cast<int>(std::lround(box_.offset_y)),
        static_cast<int>(std::lround(box_.width)), static_cast<int>(std::lround(box_.height))};
    // Opaque fills need no blending, which costs as much as the fill itself.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, 255);
    if (keep_pictures_) {
        // A software output keeps last frame's pixels: only the bars are cleared, and the
        // view's black waits for the first drawing, which is usually a backdrop covering it.
        const SDL_Rect& v = view_clip_;
        const SDL_Rect bars[4] = {{0, 0, out_w_, v.y},
                                  {0, v.y + v.h, out_w_, out_h_ - (v.y + v.h)},
                                  {0, v.y, v.x, v.h},
                                  {v.x + v.w, v.y, out_w_ - (v.x + v.w), v.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
        view_pending_ = true;
    } else {
        SDL_RenderClear(renderer_);
        // The view's rectangle is black until the game's backdrop covers it.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &view_clip_);
        view_pending_ = false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Nothing spills onto the bars.
    SDL_RenderSetClipRect(renderer_, &view_clip_);
}

void SdlRenderer::settle_view(const SDL_Rect* cover) {
    if (!view_pending_) return;
    view_pending_ = false;
    const SDL_Rect& v = view_clip_;
    SDL_Rect c{v.x, v.y, 0, 0};
    if (cover && SDL_IntersectRect(cover, &v, &c) == SDL_FALSE) c = SDL_Rect{v.x, v.y, 0, 0};
    // The view minus the covered rectangle: above, below, left and right of it.
    const SDL_Rect rest[4] = {{v.x, v.y, v.w, c.y - v.y},
                              {v.x, c.y + c.h, v.w, v.y + v.h - (c.y + c.h)},
                              {v.x, c.y, c.x - v.x, c.h},
                              {c.x + c.w, c.y, v.x + v.w - (c.x + c.w), c.h}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& r : rest)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::end_frame() {
    settle_view(nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (keep_pictures_ && (frame_ % kSweepEvery == 0 || picture_bytes_ > picture_budget_))
        sweep_pictures();
    if (ticks_ % kTrimEvery == 0) trim_sheets();
    if (frame_ % kSweepEvery != 0 && cached_texts() < kTextCacheSoftCap) return;
    const std::uint64_t idle = cached_texts() >= kTextCacheSoftCap ? 1 : kTextIdleFrames;
    for (auto git = texts_.begin(); git != texts_.end();) {
        TextMap& map = git->second;
        for (auto it = map.begin(); it != map.end();) {
            if (frame_ - it->second.last_used >= idle) {
                SDL_DestroyTexture(it->second.texture);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
        git = map.empty() ? texts_.erase(git) : std::next(git);
    }
}

int SdlRenderer::raster_scale_for(double scale) {
    // A little slack, so an output a hair over a whole scale keeps the smaller raster.
    constexpr double kSlack = 0.02;
    if (!(scale > 1 + kSlack)) return 1;
    if (scale <= 2 + kSlack) return 2;
    return 3;
}

namespace {
// True when every pixel of the surface is fully opaque (or it has no alpha at all).
bool fully_opaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}
}  // namespace

int SdlRenderer::raster_for_draw(double view_scale, double xscale, double yscale) {
    const double k = std::max(std::abs(xscale), std::abs(yscale));
    return raster_scale_for(std::isfinite(k) ? view_scale * k : view_scale);
}

SheetLoader::Decoded SdlRenderer::take_decoded(const std::string& name, int raster) {
    // The loader may have it ready; if not, it is decoded now, never drawn missing.
    SheetLoader::Decoded d = loader_ ? loader_->take(name, raster)
                                     : SheetLoader::decode(asset_dir_ + "/sprites", name, raster);
    if (!d.no_sharper.empty() && !told_missing_raster_) {
        device_.log("no sharper raster of " + name + " (" + d.no_sharper +
                    "); pictures without one are drawn from their manifest-size sheets");
        told_missing_raster_ = true;
    }
    return d;
}

void SdlRenderer::prepare(const SpriteSheet& sprite) {
    Sheet& sheet = sheet_for(sprite, raster_scale_);
    sheet.last_used = ticks_;
}

bool SdlRenderer::prepared(const SpriteSheet& sprite) const {
    auto it = sheets_.find(&sprite);
    return it != sheets_.end() && it->second.name == sprite.name && it->second.texture;
}

SdlRenderer::Sheet& SdlRenderer::sheet_record(const SpriteSheet& sprite, int raster) {
    auto it = sheets_.find(&sprite);
    if (it != sheets_.end() && it->second.name == sprite.name) {
        // Drawn bigger than its raster suits: the sharper one replaces it.
        if (raster > it->second.raster && !it->second.stand_in) {
            Sheet& sheet = it->second;
            if (sheet.texture) SDL_DestroyTexture(sheet.texture);
            sheet.texture = nullptr;
            sheet.raster = raster;
            reload(sheet, sprite);
        }
        return it->second;
    }
    if (it != sheets_.end()) {
        // Another sprite now lives at this address: forget the old one's sheet.
        drop_pictures_of(it->second.id);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        sheets_.erase(it);
    }
    Sheet sheet;
    sheet.name = sprite.name;
    sheet.id = next_sheet_id_++;
    // A bigger draw of it later in the frame may have had a sharper one decoded ahead.
    sheet.raster = loader_ ? std::max(raster, loader_->sharpest_wanted(sprite.name)) : raster;
    load_texture(sheet, sprite);
    sheet.last_used = ticks_;
    return sheets_.emplace(&sprite, std::move(sheet)).first->second;
}

SdlRenderer::Sheet& SdlRenderer::sheet_for(const SpriteSheet& sprite, int raster) {
    Sheet& sheet = sheet_record(sprite, raster);
    // Let go after its pictures were kept, and wanted again: decoded anew.
    if (!sheet.texture) reload(sheet, sprite);
    return sheet;
}

void SdlRenderer::reload(Sheet& sheet, const SpriteSheet& sprite) {
    const int w = sheet.tex_w, h = sheet.tex_h;
    load_texture(sheet, sprite);
    // Pictures are cut from the sheet at its size; another size makes them stale.
    if (sheet.tex_w != w || sheet.tex_h != h) {
        drop_pictures_of(sheet.id);
        sheet.id = next_sheet_id_++;
    }
}

void SdlRenderer::load_texture(Sheet& sheet, const SpriteSheet& sprite) {
    SheetLoader::Decoded decoded = take_decoded(sprite.name, sheet.raster);
    const std::string& path = decoded.path;
    SDL_Surface* surface = decoded.surface;
    if (surface && keep_pictures_ && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // Pictures are made from the sheet in the output's channel order: no conversion on
        // the way, and the fast same-format paths when one is drawn the direct way. The loader
        // delivers this format already; a sheet decoded elsewhere is converted here.
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            surface = argb;
            decoded.opaque = -1;
        }
    }
    if (surface) {
        sheet.opaque = decoded.opaque >= 0 ? decoded.opaque == 1 : fully_opaque(surface);
        sheet.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        sheet.tex_w = surface->w;
        sheet.tex_h = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!sheet.texture) {
        const std::string why = decoded.surface ? SDL_GetError() : decoded.error;
        device_.log("sprite sheet " + path + " is missing or unreadable (" + why +
                    "); drawing an outlined stand-in for " + sprite.name);
        sheet.texture = make_stand_in(sprite, sheet.tex_w, sheet.tex_h);
        sheet.stand_in = true;
    }
    if (sheet.texture) {
        SDL_SetTextureBlendMode(sheet.texture, SDL_BLENDMODE_BLEND);
        sheet.blend = SDL_BLENDMODE_BLEND;
        SDL_SetTextureScaleMode(sheet.texture, SDL_ScaleModeLinear);
    }
}

void SdlRenderer::idle_tick() {
    ++ticks_;
    if (ticks_ % kTrimEvery == 0) trim_sheets();
}

void SdlRenderer::trim_sheets() {
    // On a software output the kept pictures are what is drawn; the sheets are only what they
    // are cut from, so a sheet goes soon after its last direct use. A GPU draws the sheets
    // themselves, and lets go of those of a screen left behind.
    const std::uint64_t idle = keep_pictures_ ? kSheetIdleTicksKept : kSheetIdleTicksDirect;
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        Sheet& sheet = it->second;
        if (!sheet.texture || sheet.stand_in || ticks_ - sheet.last_used < idle) {
            ++it;
            continue;
        }
        if (!keep_pictures_) {
            SDL_DestroyTexture(sheet.texture);
            it = sheets_.erase(it);
            continue;
        }
        // What its last drawn frame showed the direct way is kept first, as its next draw
        // would keep it, so that showing it again needs no sheet.
        keep_last_draws(sheet);
        SDL_DestroyTexture(sheet.texture);
        sheet.texture = nullptr;
        ++it;
    }
}

void SdlRenderer::keep_last_draws(const Sheet& sheet) {
    for (auto it = seen_.begin(); it != seen_.end();) {
        const PictureKey key = it->first;
        const Seen seen = it->second;
        if (key.sheet != sheet.id || seen.frame != sheet.last_frame) {
            ++it;
            continue;
        }
        it = seen_.erase(it);
        if (!pictures_.count(key))
            keep_picture(key, sheet, seen.src, seen.w, seen.h, seen.centre, seen.flip);
    }
}

SDL_Texture* SdlRenderer::make_stand_in(const SpriteSheet& sprite, int& w, int& h) {
    // One frame's size, repeated for every frame, so frame selection stays in bounds.
    const int fw = std::max(2, sprite.width);
    const int fh = std::max(2, sprite.height);
    const int frames = std::max(1, sprite.frames);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, fw * frames, fh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const double r = std::max(2.0, std::min(fw, fh) / 5.0);
    const double line = 2.0;
    const double diag = std::hypot(fw, fh);
    for (int y = 0; y < fh; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < fw; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
            if (in_rounded(px, py, fw, fh, r)) {
                const bool inner = in_rounded(px - line, py - line, fw - 2 * line, fh - 2 * line,
                                              std::max(0.0, r - line));
                // Distance from the top-left to bottom-right diagonal.
                const double d = std::abs(px * fh - py * fw) / diag;
                if (!inner || d < line / 2 + 0.3) {
                    cr = 230, cg = 40, cb = 150, ca = 255;
                } else {
                    cr = 255, cg = 255, cb = 255, ca = 70;
                }
            }
            const Uint32 pixel = SDL_MapRGBA(s->format, cr, cg, cb, ca);
            for (int f = 0; f < frames; ++f) row[f * fw + x] = pixel;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return t;
}

void SdlRenderer::draw_sprite(const SpriteSheet& sprite, int frame, double x, double y,
                              double xscale, double yscale, double angle, double alpha) {
    if (xscale == 0 || yscale == 0 || !(alpha > 0)) return;
    // The raster that suits this draw's size on the output, not the view's: a backdrop shown
    // at two thirds of its size needs no sheet twice as sharp.
    const int raster = raster_for_draw(box_.scale, xscale, yscale);
    Sheet& sheet = sheet_record(sprite, raster);
    if (!sheet.texture && sheet.tex_w == 0) return;
    const int frames = std::max(1, sprite.frames);
    int f = frame % frames;
    if (f < 0) f += frames;
    // A sheet may be rasterised larger than the manifest's size (for sharp pictures on big
    // screens); the source rectangle follows the sheet's real size.
    const double kx =
        static_cast<double>(sheet.tex_w) / (static_cast<double>(sprite.width) * frames);
    const double ky = static_cast<double>(sheet.tex_h) / sprite.height;
    const SDL_Rect src{static_cast<int>(std::lround(f * sprite.width * kx)), 0,
                       static_cast<int>(std::lround(sprite.width * kx)),
                       static_cast<int>(std::lround(sprite.height * ky))};
    const double s = box_.scale;
    const double ax = std::abs(xscale), ay = std::abs(yscale);
    // Where the origin sits inside the drawn rectangle once any mirroring is applied.
    const double cx = (xscale >= 0 ? sprite.xorigin : sprite.width - sprite.xorigin) * ax * s;
    const double cy = (yscale >= 0 ? sprite.yorigin : sprite.height - sprite.yorigin) * ay * s;
    const SDL_FRect dst{
        static_cast<float>(box_.to_out_x(x) - cx), static_cast<float>(box_.to_out_y(y) - cy),
        static_cast<float>(sprite.width * ax * s), static_cast<float>(sprite.height * ay * s)};
    const Uint8 alpha_mod = static_cast<Uint8>(std::lround(std::min(alpha, 1.0) * 255));
    const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_FPoint centre{static_cast<float>(cx), static_cast<float>(cy)};
    // A draw with no finite size or angle would never find its kept picture again.
    if (keep_pictures_ && std::isfinite(xscale) && std::isfinite(yscale) && std::isfinite(angle)) {
        // SDL places a drawn rectangle at its corner's whole pixels, cut toward zero.
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        const PictureKey key{sheet.id, f, xscale, yscale, angle};
        Picture* p = nullptr;
        if (w > 0 && h > 0) {
            if (auto it = pictures_.find(key); it != pictures_.end()) {
                it->second.last_used = frame_;
                p = &it->second;
            } else if (sheet_for(sprite, raster).texture) {
                sheet.last_used = ticks_;
                sheet.last_frame = frame_;
                p = picture_for(key, sheet, src, w, h, centre, flip);
            }
        }
        if (p) {
            const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
            // An opaque picture drawn whole is copied, not blended: the same pixels for much
            // less work; and it may save the view's black fill under it.
            const bool copy = p->opaque && alpha_mod == 255;
            if (copy) {
                const Piece& whole = p->pieces.front();
                const SDL_Rect at{x0 + whole.x, y0 + whole.y, whole.w, whole.h};
                settle_view(&at);
            } else {
                settle_view(nullptr);
            }
            if (own_blit_) {
                if (blit_picture(*p, x0, y0, alpha_mod)) return;
                // The output could not be reached: this one is drawn the direct way.
                p = nullptr;
            }
            if (p) {
                for (Piece& piece : p->pieces) {
                    const SDL_BlendMode blend = piece.blend == SDL_BLENDMODE_NONE && alpha_mod < 255
                                                    ? SDL_BLENDMODE_BLEND
                                                    : piece.blend;
                    SDL_SetTextureBlendMode(piece.texture, blend);
                    SDL_SetTextureAlphaMod(piece.texture, alpha_mod);
                    const SDL_Rect at{x0 + piece.x, y0 + piece.y, piece.w, piece.h};
                    SDL_RenderCopy(renderer_, piece.texture, nullptr, &at);
                }
                return;
            }
        }
    }
    if (!sheet_for(sprite, raster).texture) return;
    sheet.last_used = ticks_;
    sheet.last_frame = frame_;
    settle_view(nullptr);
    SDL_SetTextureAlphaMod(sheet.texture, alpha_mod);
    // A picture with no transparent pixel (a backdrop), drawn whole and upright, is copied
    // rather than blended: the same pixels for much less work.
    const SDL_BlendMode blend =
        sheet.opaque && alpha >= 1 && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (blend != sheet.blend) {
        SDL_SetTextureBlendMode(sheet.texture, blend);
        sheet.blend = blend;
    }
    if (angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, sheet.texture, &src, &dst);
    } else {
        // The game turns counterclockwise, SDL clockwise.
        SDL_RenderCopyExF(renderer_, sheet.texture, &src, &dst, -angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

SdlRenderer::Picture* SdlRenderer::picture_for(const PictureKey& key, const Sheet& sheet,
                                               const SDL_Rect& src, int w, int h, SDL_FPoint centre,
                                               int flip) {
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    if (auto [it, first] = seen_.try_emplace(key, Seen{frame_, src, w, h, centre, flip});
        first || it->second.frame == frame_) {
        return nullptr;
    } else {
        seen_.erase(it);
    }
    return keep_picture(key, sheet, src, w, h, centre, flip);
}

SdlRenderer::Picture* SdlRenderer::keep_picture(const PictureKey& key, const Sheet& sheet,
                                                const SDL_Rect& src, int w, int h,
                                                SDL_FPoint centre, int flip) {
    const size_t bytes_bound = [&] {
        // A turned picture is at most its diagonal square.
        const double side = key.angle == 0 ? 0 : std::ceil(std::hypot(w, h)) + 2;
        return key.angle == 0 ? static_cast<size_t>(w) * h * 4
                              : static_cast<size_t>(side * side * 4);
    }();
    if (picture_bytes_ + bytes_bound > picture_budget_) {
        sweep_pictures();
        if (picture_bytes_ + bytes_bound > picture_budget_) {
            if (!told_picture_budget_) {
                device_.log("the kept pictures fill their " + std::to_string(picture_budget_) +
                            " bytes; further pictures are drawn scaled each time");
                told_picture_budget_ = true;
            }
            return nullptr;
        }
    }
    Picture picture;
    if (!make_picture(sheet, src, w, h, centre, flip, key.angle, picture)) {
        if (!told_picture_failed_) {
            device_.log("a picture of " + sheet.name + " could not be kept (" + SDL_GetError() +
                        "); such pictures are drawn scaled each time");
            told_picture_failed_ = true;
        }
        free_picture(picture);
        return nullptr;
    }
    picture.last_used = frame_;
    for (const Piece& piece : picture.pieces)
        picture.bytes += static_cast<size_t>(piece.w) * piece.h * 4;
    picture_bytes_ += picture.bytes;
    return &pictures_.emplace(key, picture).first->second;
}

bool SdlRenderer::make_picture(const Sheet& sheet, const SDL_Rect& src, int w, int h,
                               SDL_FPoint centre, int flip, double angle, Picture& out) {
    // The picture is drawn once into a texture of its own by SDL itself, unblended onto
    // transparent black: the pixels the draw would have blended onto the view.
    const bool turned = angle != 0;
    // An opaque upright picture is kept whole as drawn; any other is read back and cut.
    const bool whole = sheet.opaque && !turned && flip == 0;
    // A turned picture's corners swing out to its diagonal around the turning point.
    const int margin = turned ? static_cast<int>(std::ceil(std::hypot(w, h))) + 2 : 0;
    const int tw = w + 2 * margin, th = h + 2 * margin;
    const Uint32 format = whole ? out_format_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
    SDL_Texture* target = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!target) return false;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer_);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(sheet.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(sheet.texture, 255);
        const SDL_FRect dst{static_cast<float>(margin), static_cast<float>(margin),
                            static_cast<float>(w), static_cast<float>(h)};
        // SDL mirrors an unturned picture exactly after scaling it, in place: the mirroring is
        // done here on the scaled pixels, which spares its much slower turning code.
        ok = turned ? SDL_RenderCopyExF(renderer_, sheet.texture, &src, &dst, -angle, &centre,
                                        static_cast<SDL_RendererFlip>(flip)) == 0
                    : SDL_RenderCopyF(renderer_, sheet.texture, &src, &dst) == 0;
        SDL_SetTextureBlendMode(sheet.texture, sheet.blend);
    }
    std::vector<Uint32> pixels;
    if (ok && (!whole || own_blit_)) {
        pixels.resize(static_cast<size_t>(tw) * th);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                  tw * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    if (!ok || !whole || own_blit_) SDL_DestroyTexture(target);
    if (!ok) return false;
    out.opaque = whole;
    if (whole && own_blit_) {
        Piece piece{nullptr, 0, 0, w, h, SDL_BLENDMODE_NONE, std::move(pixels), {}, {}};
        out.pieces.push_back(std::move(piece));
        return true;
    }
    if (whole) {
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        out.pieces.push_back(Piece{target, 0, 0, w, h, SDL_BLENDMODE_NONE, {}, {}, {}});
        return true;
    }
    if (!turned && (flip & SDL_FLIP_HORIZONTAL))
        for (int y = 0; y < th; ++y) {
            Uint32* row = pixels.data() + static_cast<size_t>(y) * tw;
            std::reverse(row, row + tw);
        }
    if (!turned && (flip & SDL_FLIP_VERTICAL))
        for (int y = 0; y < th / 2; ++y)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y) * tw,
                             pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * tw,
                             pixels.begin() + static_cast<std::ptrdiff_t>(th - 1 - y) * tw);
    return cut_into_pieces(pixels, tw, th, margin, margin, out);
}

bool SdlRenderer::cut_into_pieces(const std::vector<Uint32>& pixels, int tw, int th, int ox, int oy,
                                  Picture& out) {
    // Strips this wide: narrow enough to follow a slant, wide enough that a frame draws few.
    constexpr int kStrip = 128;
    const auto shows = [&](int x, int y) {
        return (pixels[static_cast<size_t>(y) * tw + x] >> 24) != 0;
    };
    const auto rows_of = [&](int xa, int xb, int& ya, int& yb) {
        ya = th, yb = -1;
        for (int y = 0; y < th; ++y)
            for (int x = xa; x < xb; ++x)
                if (shows(x, y)) {
                    ya = std::min(ya, y), yb = std::max(yb, y);
                    break;
                }
        return yb >= ya;
    };
    int x0 = tw, x1 = -1;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (shows(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
    if (x1 < x0) return true;  // nothing of it shows
    const int width = x1 - x0 + 1;
    // A small picture is one piece; cutting it would only add draws.
    const int strip = width * th <= 2 * kStrip * kStrip ? width : kStrip;
    for (int xa = x0; xa <= x1; xa += strip) {
        const int xb = std::min(x1 + 1, xa + strip);
        int ya = 0, yb = 0;
        if (!rows_of(xa, xb, ya, yb)) continue;
        Piece piece{nullptr, xa - ox, ya - oy, xb - xa, yb - ya + 1, SDL_BLENDMODE_BLEND,
                    {},      {},      {}};
        if (own_blit_) {
            piece.pixels.resize(static_cast<size_t>(piece.w) * piece.h);
            for (int y = 0; y < piece.h; ++y)
                std::copy_n(pixels.data() + static_cast<size_t>(ya + y) * tw + xa, piece.w,
                            piece.pixels.data() + static_cast<size_t>(y) * piece.w);
            piece.row_runs.reserve(static_cast<size_t>(piece.h) + 1);
            for (int y = 0; y < piece.h; ++y) {
                piece.row_runs.push_back(static_cast<std::uint32_t>(piece.runs.size()));
                find_runs(piece.pixels.data() + static_cast<size_t>(y) * piece.w, piece.w,
                          piece.runs);
            }
            piece.row_runs.push_back(static_cast<std::uint32_t>(piece.runs.size()));
            premultiply(piece.pixels.data(), piece.pixels.size());
        } else {
            piece.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STATIC, piece.w, piece.h);
            // A piece missing would leave a hole: the whole picture is given up instead.
            if (!piece.texture) return false;
            SDL_UpdateTexture(piece.texture, nullptr,
                              pixels.data() + static_cast<size_t>(ya) * tw + xa, tw * 4);
        }
        // A strip with no see-through pixel is copied when the picture is not faded.
        bool solid = true;
        for (int y = ya; y <= yb && solid; ++y)
            for (int x = xa; x < xb; ++x)
                if ((pixels[static_cast<size_t>(y) * tw + x] >> 24) != 0xFF) {
                    solid = false;
                    break;
                }
        piece.blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (piece.texture) SDL_SetTextureBlendMode(piece.texture, piece.blend);
        out.pieces.push_back(std::move(piece));
    }
    return true;
}

bool SdlRenderer::blit_picture(const Picture& picture, int x0, int y0, Uint8 alpha_mod) {
    // What SDL has queued goes first: it lies under this picture.
    SDL_RenderFlush(renderer_);
    SDL_Surface* out = surface_;
    if (!out) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        out = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!out || out->format->format != out_format_ || SDL_GetRenderTarget(renderer_)) {
        device_.log(std::string("the output cannot be drawn into directly (") + SDL_GetError() +
                    "); kept pictures go through SDL");
        own_blit_ = false;
        drop_pictures();
        return false;
    }
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    const SDL_Rect& v = view_clip_;
    for (const Piece& piece : picture.pieces) {
        const int px = x0 + piece.x, py = y0 + piece.y;
        const int xa = std::max({px, v.x, 0}), xb = std::min({px + piece.w, v.x + v.w, out->w});
        const int ya = std::max({py, v.y, 0}), yb = std::min({py + piece.h, v.y + v.h, out->h});
        if (xa >= xb || ya >= yb) continue;
        const bool copy = piece.blend == SDL_BLENDMODE_NONE && alpha_mod == 255;
        for (int y = ya; y < yb; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                                  static_cast<size_t>(y) * out->pitch) +
                        xa;
            const Uint32* src = piece.pixels.data() + static_cast<size_t>(y - py) * piece.w;
            if (copy || piece.row_runs.empty()) {
                if (copy) {
                    std::copy_n(src + (xa - px), xb - xa, row);
                } else {
                    blend_row(row, src + (xa - px), xb - xa, alpha_mod);
                }
                continue;
            }
            // Only the stretches that show: clear ones skipped, solid ones copied.
            const std::uint32_t r0 = piece.row_runs[static_cast<size_t>(y - py)];
            const std::uint32_t r1 = piece.row_runs[static_cast<size_t>(y - py) + 1];
            for (std::uint32_t r = r0; r < r1; ++r) {
                const PixelRun& run = piece.runs[r];
                const int a = std::max(xa, px + run.x0), b = std::min(xb, px + run.x1);
                if (a >= b) continue;
                if (run.solid && alpha_mod == 255) {
                    std::copy_n(src + (a - px), b - a, row + (a - xa));
                } else {
                    blend_row(row + (a - xa), src + (a - px), b - a, alpha_mod);
                }
            }
        }
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    return true;
}

TTF_Font* SdlRenderer::font_at(int pixel_size) {
    if (font_missing_) return nullptr;
    auto it = fonts_.find(pixel_size);
    if (it != fonts_.end()) return it->second;
    const std::string path = asset_dir_ + "/fonts/" + kFontFile;
    TTF_Font* font = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb"))
        font = TTF_OpenFontRW(rw, 1, pixel_size);
    if (!font) {
        device_.log("font " + path + " is missing or unreadable (" + TTF_GetError() +
                    "); texts are not drawn");
        font_missing_ = true;
        return nullptr;
    }
    fonts_.emplace(pixel_size, font);
    return font;
}

const SdlRenderer::CachedText* SdlRenderer::text_texture(std::string_view text, int pixel_size,
                                                         SDL_Color c, HAlign halign) {
    TextMap& map = texts_[text_group(pixel_size, c, halign)];
    if (auto it = map.find(text); it != map.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    TTF_Font* font = font_at(pixel_size);
    if (!font) return nullptr;
    const std::string owned(text);
    SDL_Surface* surface = nullptr;
    if (owned.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, halign == HAlign::center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : halign == HAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_LEFT);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), c, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, owned.c_str(), c);
    }
    if (!surface) return nullptr;
    CachedText entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    entry.last_used = frame_;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &map.emplace(owned, entry).first->second;
}

void SdlRenderer::draw_text_at(float px, float py, std::string_view text, int pixel_size,
                               SDL_Color c, HAlign halign, VAlign valign) {
    if (text.empty() || pixel_size <= 0 || c.a == 0) return;
    // The cache keys on an opaque colour; the alpha is applied when drawing.
    const Uint8 alpha = c.a;
    c.a = 255;
    const CachedText* t = text_texture(text, pixel_size, c, halign);
    if (!t) return;
    settle_view(nullptr);
    float x = px, y = py;
    if (halign == HAlign::center) x -= t->w / 2.0f;
    if (halign == HAlign::right) x -= t->w;
    if (valign == VAlign::middle) y -= t->h / 2.0f;
    if (valign == VAlign::bottom) y -= t->h;
    // Whole pixels keep the glyphs crisp.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->w,
                       t->h};
    SDL_SetTextureAlphaMod(t->texture, alpha);
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
}

void SdlRenderer::draw_text(double x, double y, const std::string& text, const TextStyle& style) {
    const int size =
        std::max(1, static_cast<int>(std::lround(font_view_size(style.font) * box_.scale)));
    draw_text_at(static_cast<float>(box_.to_out_x(x)), static_cast<float>(box_.to_out_y(y)), text,
                 size, sdl_colour(style.colour), style.halign, style.valign);
}

void SdlRenderer::text_px(float x, float y, std::string_view text, int pixel_size, SDL_Color c,
                          HAlign halign, VAlign valign) {
    draw_text_at(x, y, text, pixel_size, c, halign, valign);
}

void SdlRenderer::fill_rect_px(float x, float y, float w, float h, SDL_Color c) {
    settle_view(nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::fill_rounded_px(float x, float y, float w, float h, float radius, SDL_Color c) {
    settle_view(nullptr);
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    rows_.clear();
    const int n = static_cast<int>(std::ceil(radius));
    for (int i = 0; i < n; ++i) {
        // Inset of the row i pixels from the top (and from the bottom) edge.
        const float dy = radius - (i + 0.5f);
        const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        rows_.push_back({x + inset, y + i, w - 2 * inset, 1});
        rows_.push_back({x + inset, y + h - i - 1, w - 2 * inset, 1});
    }
    rows_.push_back({x, y + n, w, h - 2 * n});
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(renderer_, rows_.data(), static_cast<int>(rows_.size()));
}

}  // namespace eggfall
