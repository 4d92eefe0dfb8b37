// render_screenshot: the game's current frame through the same SdlRenderer a window uses, on a
// software renderer over a plain surface, so it needs no display.
#include "platform/sdl/screenshot.hpp"

#include <SDL_image.h>

#include <cstdio>
#include <memory>

#include "platform/sdl/ad_overlay.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace eggfall {

namespace {
// Writes beside the target and renames over it, so a failed write leaves no half a file.
bool save_surface_png(SDL_Surface* surface, const std::string& file, std::string& error) {
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system. For "shot.png" the picture is first written to "shot.png.tmp".
    const std::string temp = file + ".tmp";
    if (IMG_SavePNG(surface, temp.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        // The failed write may have left a partial file. The result is ignored because there may
        // be nothing to remove, and the error text has already been taken.
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot write " + file + ": renaming the finished picture failed";
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
}  // namespace

bool save_renderer_png(SDL_Renderer* renderer, const std::string& file, std::string& error) {
    int w = 0, h = 0;
    // This is the size in pixels, which on a high-density display can be larger than the window's
    // own size.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("the renderer has no picture: ") + SDL_GetError();
        return false;
    }
    // The deleter frees the surface on every return below, including the failed read.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) {
        error = std::string("no memory for the picture: ") + SDL_GetError();
        return false;
    }
    // A null rectangle reads the whole output. The format must match the surface's, and its pitch
    // is passed because rows may be padded.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    return save_surface_png(surface.get(), file, error);
}

bool render_screenshot(GameHost& game, const std::string& asset_dir, const std::string& file,
                       Device& device, std::string& error, const LocalAdNetwork* ads) {
    const int w = game.camera_width();
    const int h = game.camera_height();
    // The upper limit bounds the memory: 16384 x 16384 pixels at 4 bytes each is already 1 GiB.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        error = "the game has no usable view size (" + std::to_string(w) + "x" + std::to_string(h) +
                ")";
        return false;
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) {
        error = std::string("no memory for the picture: ") + SDL_GetError();
        return false;
    }
    // Declared after the surface it draws into, so it is destroyed first.
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return false;
    }
    {
        // The inner block ends r while the SDL renderer it was given still exists.
        SdlRenderer r(renderer.get(), asset_dir, device);
        game.draw(r);
        // Drawn after the game, so the ads lie on top; a null pointer leaves them out.
        if (ads) AdOverlay().draw(r, *ads);
        // SDL may queue drawing commands; without the flush the surface could be saved before they
        // reach its pixels.
        SDL_RenderFlush(renderer.get());
    }
    // The surface holds an opaque picture; PNG viewers should not show it see-through.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    return save_surface_png(surface.get(), file, error);
}

}  // namespace eggfall
