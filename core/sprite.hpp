#pragma once
// Sprites as the manifest declares them: size, origin, frames and collision shape.
// The renderer and the collision queries both read these, so what is drawn is what collides.

#include <string>
#include <string_view>
#include <vector>

#include "platform/api.hpp"

namespace eggfall {

struct Vec2 {
    double x = 0;
    double y = 0;
};

struct Shape {
    enum class Type { rect, ellipse, polygon };
    Type type = Type::rect;
    // rect: left, top, right, bottom; ellipse: centre and radii; polygon: convex points.
    double left = 0, top = 0, right = 0, bottom = 0;
    double cx = 0, cy = 0, rx = 0, ry = 0;
    std::vector<Vec2> points;
};

struct Sprite : SpriteSheet {
    std::string svg;  // empty: a collision-only sprite that is never drawn
    Shape shape;
    bool drawable() const { return !svg.empty(); }
};

class SpriteManifest {
public:
    // Parses manifest texts; entries that do not parse are logged and skipped.
    void load(const std::vector<std::string_view>& texts, std::vector<std::string>& errors);
    const Sprite* find(std::string_view name) const;
    const std::vector<Sprite>& all() const { return sprites_; }

private:
    std::vector<Sprite> sprites_;
};

// The manifest compiled into the game (from assets/sprites/*.json).
const SpriteManifest& sprite_manifest();

// Looks a sprite up by name. A name the manifest lacks gives a collision-only stand-in of
// 16x16 and one log line, so a missing entry never crashes the game.
const Sprite* sprite_named(std::string_view name);

}  // namespace eggfall
