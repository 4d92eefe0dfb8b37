#include "core/instance.hpp"

#include <cmath>

#include "core/game.hpp"

namespace eggfall {

void Instance::draw(Game&, Renderer& r) { draw_self(r); }

void Instance::draw_self(Renderer& r) const {
    if (!sprite || !sprite->drawable()) return;
    r.draw_sprite(*sprite, frame(), x, y, image_xscale, image_yscale, image_angle, image_alpha);
}

void Instance::set_sprite(std::string_view name) { sprite = sprite_named(name); }

int Instance::frame() const {
    const int frames = sprite ? sprite->frames : 1;
    // Taken modulo in floating point: an index set from outside may be far beyond any int.
    if (!std::isfinite(image_index) || frames < 1) return 0;
    double f = std::fmod(std::floor(image_index), frames);
    if (f < 0) f += frames;
    return static_cast<int>(f);
}

}  // namespace eggfall
