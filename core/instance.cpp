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
    int f = static_cast<int>(std::floor(image_index));
    f %= frames;
    if (f < 0) f += frames;
    return f;
}

}  // namespace eggfall
