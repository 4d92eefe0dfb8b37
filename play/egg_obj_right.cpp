#include "play/egg_obj_right.hpp"

#include <cmath>
#include <string>

#include "core/collision.hpp"
#include "core/game.hpp"
#include "play/basket_location.hpp"
#include "play/basket_obj.hpp"
#include "play/egg_special_hooks.hpp"
#include "play/invisible_egg_obj.hpp"
#include "play/line_obj_left.hpp"
#include "play/line_obj_right.hpp"
#include "play/running_egg_left.hpp"
#include "play/running_egg_right.hpp"

namespace eggfall {

namespace {

constexpr double kRestProbe = 3;    // an egg rests on what its shape meets 3 pixels lower
constexpr double kFallExtra = 5;    // off a shelf an egg falls 5 pixels faster than it rolls
constexpr double kItemSpeed = 3;    // eggs with an item always roll at this speed
constexpr double kGroundAbove = 60; // the ground line, above the bottom of the view
constexpr int kBlinkFrames = 10;
constexpr double kWallReach = 18;   // half the height of the segments that look for walls

// Kinds of the shelf effects and the special baskets are reached by name, so the egg
// works the same whether or not they are part of the build. Kinds register before start.
struct NamedKind {
    const char* name;
    const KindInfo* info() const {
        if (!looked_up) {
            kind = find_kind(name);
            looked_up = true;
        }
        return kind;
    }
    mutable const KindInfo* kind = nullptr;
    mutable bool looked_up = false;
};
NamedKind wall_obj{"wall_obj"};
NamedKind broken_left_line{"broken_left_line"};
NamedKind broken_line_right{"broken_line_right"};
NamedKind extra_basket{"extra_basket"};
NamedKind big_basket_obj{"big_basket_obj"};

template <class Pred>
Instance* first_of(World& w, const NamedKind& k, Pred&& pred) {
    const KindInfo* info = k.info();
    if (!info) return nullptr;
    for (size_t i = 0; i < w.size(); ++i) {
        Instance* inst = w.at(i);
        if (inst->active() && &inst->kind() == info && pred(*inst)) return inst;
    }
    return nullptr;
}

// The shape of `self` moved by (dx, dy) overlaps an instance of the named kind.
Instance* overlap_named(World& w, const Instance& self, const NamedKind& k, double dx, double dy) {
    if (!k.info()) return nullptr;
    const Sprite* s = self.collision_sprite();
    if (!s) return nullptr;
    const PlacedShape mine = World::moved(World::placed(self), dx, dy);
    return first_of(w, k, [&](Instance& other) {
        if (&other == &self || !other.collision_sprite()) return false;
        const PlacedShape& theirs = World::placed(other);
        const Box& a = mine.box;
        const Box& b = theirs.box;
        if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top)
            return false;
        return polygons_overlap(mine.poly, theirs.poly);
    });
}

Instance* point_in_named(World& w, const NamedKind& k, double px, double py) {
    return first_of(w, k, [&](Instance& i) {
        return i.collision_sprite() && World::box_of(i).contains(px, py);
    });
}

// Reads a whole-number field of an instance of a kind this folder does not know.
class IntFieldReader : public FieldVisitor {
public:
    explicit IntFieldReader(const char* name) : name_(name) {}
    void field(const char* name, int& v) override {
        if (name_ == name) value = v, found = true;
    }
    void field(const char* name, double& v) override {
        if (name_ == name) value = static_cast<int>(v), found = true;
    }
    void field(const char*, bool&) override {}
    int value = 0;
    bool found = false;

private:
    std::string name_;
};

// The shape the egg rolls on. Its picture turns 15 degrees a frame, and the oval of the
// picture, turned, would lift off the shelf at some angles and drop into it at others; a
// round shape of the oval's mean radius rests the same way at every angle.
const Sprite* rolling_shape(const Sprite* picture) {
    if (!picture || picture->shape.type != Shape::Type::ellipse) return picture;
    static const Sprite round = [&] {
        Sprite r = *picture;
        r.name = picture->name + " (rolling shape)";
        r.svg.clear();
        r.shape.rx = r.shape.ry = (picture->shape.rx + picture->shape.ry) / 2;
        return r;
    }();
    return &round;
}

}  // namespace

double egg_roll_speed(const Game& game, const egg_obj_right& egg) {
    const GameState& gs = game.state;
    if (egg.special) return kItemSpeed;
    if (gs.differentspeed) {
        switch (egg.egg_id) {
            case 0: return gs.speed0;
            case 1: return gs.speed1;
            case 2: return gs.speed2;
            case 3: return gs.speed3;
            default: break;
        }
    }
    return gs.speedalleggs;
}

void egg_obj_right::create(Game& game) {
    set_sprite("spr_egg");
    mask = rolling_shape(sprite);
    image_speed = 0;
    image_angle = 0;
    image_index = game.state.differentspeed ? 1 : 0;
    depth = 5;
    egg_id = 0;
    movespeed = game.state.speedalleggs;
    angle_inc = 15;
    // The item rules look at the egg once it has settled on its shelf.
    alarms[0] = 10;
    alarms[2] = 10;
}

void egg_obj_right::alarm(Game& game, int slot) {
    switch (slot) {
        case 0: egg_attach_multiplier(game, *this); break;
        case 1: visible = !visible; break;
        case 2: egg_attach_pool(game, *this); break;
        default: break;
    }
}

void egg_obj_right::step(Game& game) {
    World& w = game.world;
    GameState& gs = game.state;

    // A taken egg goes before anything else can happen to it, frozen or held or not.
    if (item_destroy) {
        egg_remove_item(game, *this);
        w.destroy(this);
        return;
    }
    if (frozen) return;
    if (blink && !alarm_running(1)) alarms[1] = kBlinkFrames;

    movespeed = egg_roll_speed(game, *this);

    if (held_by_wall(game)) return;

    if (w.overlap_at<invisible_egg_obj>(*this, 0, kRestProbe)) {
        visible = true;
        egg_reveal_item(game, *this);
    }

    move(game);

    if (caught(game)) {
        // The egg has left play before its item acts, so no effect ever finds it.
        w.destroy(this);
        egg_catch_item(game, *this);
        ++gs.eggs;
        return;
    }
    if (y > gs.VIEW_HEIGHT - kGroundAbove) {
        w.destroy(this);
        egg_remove_item(game, *this);
        ++gs.brokeneggs;
        if (egg_id <= 1) w.create<running_egg_left>(x, y);
        else w.create<running_egg_right>(x, y);
        return;
    }
    egg_carry_item(game, *this);
}

bool egg_obj_right::held_by_wall(Game& game) {
    World& w = game.world;
    const auto wall_at = [&](double sx) {
        return first_of(w, wall_obj, [&](Instance& i) {
            return i.collision_sprite() &&
                   vertical_segment_meets_box(sx, y - kWallReach, y + kWallReach, World::box_of(i));
        });
    };
    const auto own_wall = [&](Instance* wall) {
        if (!wall) return false;
        IntFieldReader id("wall_id");
        wall->fields(id);
        return id.found && id.value == egg_id;
    };
    // A left-shelf egg (rolling right) is stopped by its wall just ahead of it, a right-shelf
    // egg just behind its x; it stays held while either outer segment still meets the wall.
    if (wall_at(x - 10) || wall_at(x + 20)) {
        if (egg_id == 0 || egg_id == 1) {
            if (own_wall(wall_at(x + 10))) stop = true;
        } else if (egg_id == 2 || egg_id == 3) {
            if (own_wall(wall_at(x - 10))) stop = true;
        }
    } else {
        stop = false;
    }
    return stop;
}

void egg_obj_right::move(Game& game) {
    World& w = game.world;
    const bool on_right = w.overlap_at<line_obj_right>(*this, 0, kRestProbe) ||
                          overlap_named(w, *this, broken_line_right, 0, kRestProbe);
    if (on_right) {
        x -= movespeed;
        y += movespeed / 4;
        image_angle = std::fmod(image_angle + angle_inc, 360.0);
        if ((egg_id == 0 || egg_id == 2) && overlap_named(w, *this, broken_line_right, 0, kRestProbe))
            ++egg_id;
        if (auto* shelf = w.overlap_at<line_obj_right>(*this, 0, kRestProbe)) egg_id = shelf->shelf_id;
        return;
    }
    const bool on_left = w.overlap_at<line_obj_left>(*this, 0, kRestProbe) ||
                         overlap_named(w, *this, broken_left_line, 0, kRestProbe);
    if (on_left) {
        x += movespeed;
        y += movespeed / 4;
        image_angle = std::fmod(image_angle - angle_inc, 360.0);
        if ((egg_id == 0 || egg_id == 2) && overlap_named(w, *this, broken_left_line, 0, kRestProbe))
            ++egg_id;
        if (auto* shelf = w.overlap_at<line_obj_left>(*this, 0, kRestProbe)) egg_id = shelf->shelf_id;
        return;
    }
    // Off the shelf the egg drops straight down without turning.
    y += movespeed + kFallExtra;
}

bool egg_obj_right::caught(Game& game) {
    World& w = game.world;
    const int basketid = game.state.basketid;
    const bool at_position = w.at_point<basket_location>(x, y) != nullptr;
    if (at_position && egg_id == basketid && w.at_point<basket_obj>(x, y)) return true;
    // Extra baskets catch whatever falls into them.
    if (point_in_named(w, extra_basket, x, y)) return true;
    // The big basket spans the middle and catches both shelves of its row.
    if (at_position && (egg_id == basketid || egg_id == basketid + 2 || egg_id == basketid - 2) &&
        point_in_named(w, big_basket_obj, x, y))
        return true;
    return false;
}

void egg_obj_right::fields(FieldVisitor& v) {
    v.field("egg_id", egg_id);
    v.field("movespeed", movespeed);
    v.field("angle_inc", angle_inc);
    v.field("stop", stop);
    v.field("frozen", frozen);
    v.field("blink", blink);
    v.field("item_destroy", item_destroy);
    v.field("special", special);
    // Ids stay far below 2^53, so a number carries them exactly.
    double item = static_cast<double>(L);
    v.field("L", item);
    L = item >= 0 ? static_cast<InstanceId>(item) : kNoInstance;
    v.field("special_id", special_id);
    v.field("fromflying_egg", fromflying_egg);
}

EGGFALL_REGISTER_KIND(egg_obj_right);

}  // namespace eggfall
