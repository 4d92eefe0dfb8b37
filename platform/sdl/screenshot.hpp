#pragma once
// Saving what a renderer shows as a PNG file.

#include <SDL.h>

#include <string>

namespace eggfall {

// Reads the renderer's current picture (before it is presented) and writes it to `file`.
bool save_renderer_png(SDL_Renderer* renderer, const std::string& file, std::string& error);

}  // namespace eggfall
