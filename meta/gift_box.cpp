#include "meta/gift_box.hpp"

#include "core/game.hpp"

namespace eggfall {

void GiftBox::create(Game&) {
    set_sprite("spr_gift_box");
    image_speed = 0;
    image_index = 0;
    depth = -9;
    // The block sets the level and the picture right after creating the box.
    alarms[0] = 1;
}

void GiftBox::alarm(Game& game, int slot) {
    if (slot == 0 && game.state.level > level) image_index = picture;
}

void GiftBox::draw(Game& game, Renderer& r) {
    if (alarm_running(0) && game.state.level > level) image_index = picture;
    draw_self(r);
}

void GiftBox::fields(FieldVisitor& v) {
    v.field("level", level);
    v.field("picture", picture);
}

EGGFALL_REGISTER_KIND(GiftBox);

}  // namespace eggfall
