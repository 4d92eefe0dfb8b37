#pragma once
// The object model: an instance of an object kind, with its handlers and sprite state.
// A kind is a class deriving from Instance, named with EGGFALL_KIND("name") in its body and
// registered with EGGFALL_REGISTER_KIND(Class) in its .cpp, so scripts can create it by name.
// The class is the kind's name in CamelCase (egg: Egg), so `Egg& egg` reads naturally.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "core/checked_number.hpp"
#include "core/collision.hpp"
#include "core/field_visitor.hpp"
#include "core/sprite.hpp"
#include "platform/api.hpp"

namespace eggfall {

class Game;
class Instance;

// Ids are never reused, so a stale id looks up as "gone" rather than as another instance.
using InstanceId = std::uint64_t;
inline constexpr InstanceId kNoInstance = 0;
inline constexpr int kAlarms = 12;

// The twelve alarms of an instance. An alarm set to N fires N frames later: setting one
// records the frame it was set in, and the alarm phase counts down only alarms set before the
// frame it runs in, so a count set by any handler of this frame starts with the next one.
// `alarms[2] = 10` sets (through set()), `alarms[2]` reads the count.
class Alarms {
public:
    class Slot {
    public:
        Slot& operator=(int frames) {
            owner_.set(slot_, frames);
            return *this;
        }
        Slot& operator=(const Slot& other) { return *this = static_cast<int>(other); }
        operator int() const { return owner_.count_[slot_]; }

    private:
        friend class Alarms;
        Slot(Alarms& owner, int slot) : owner_(owner), slot_(slot) {}
        Alarms& owner_;
        int slot_;
    };

    Slot operator[](int slot) { return Slot(*this, slot); }
    int operator[](int slot) const { return count_[slot]; }
    void set(int slot, int frames) {
        count_[slot] = frames;
        set_in_[slot] = clock_ ? *clock_ : 0;
        if (frames > 0) {
            running_ |= 1u << slot;
            if (!listed_ && started_) {
                started_->push_back(self_);
                listed_ = true;
            }
        } else {
            running_ &= ~(1u << slot);
        }
    }
    bool any_running() const { return running_ != 0; }
    const std::array<int, kAlarms>& counts() const { return count_; }

private:
    friend class Game;
    friend class World;
    std::array<int, kAlarms> count_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The frame each count was set in.
    std::array<std::uint64_t, kAlarms> set_in_{};
    // One bit per slot whose count is above 0, so the alarm phase passes idle instances by.
    std::uint32_t running_ = 0;
    const std::uint64_t* clock_ = nullptr;
    // The world's list of instances whose alarms have just started, and this instance: the
    // alarm phase walks only instances with a running alarm. Listed: on that list or the
    // world's list of instances with running alarms.
    std::vector<Instance*>* started_ = nullptr;
    Instance* self_ = nullptr;
    bool listed_ = false;
};

// A small number for each kind, handed out as kinds are first used, so the world can keep a
// list per kind.
int next_kind_slot();

// Visits a reference to another instance by name, as a number (ids are far below 2^53, so the
// dump shows them exactly); a value set from outside that is no id becomes no instance.
inline void field_id(FieldVisitor& v, const char* name, InstanceId& id) {
    double n = static_cast<double>(id);
    v.field(name, n);
    id = n >= 0 && fits<InstanceId>(n) ? static_cast<InstanceId>(n) : kNoInstance;
}

struct KindInfo {
    const char* name;
    std::unique_ptr<Instance> (*make)();
    // Makes one in storage of `size` bytes (aligned as operator new aligns), which the world
    // keeps and hands to the next instance of the kind once this one is freed.
    Instance* (*make_at)(void* storage);
    std::size_t size;
    // The kind has a step of its own; the step phase passes by those that do not.
    bool steps = true;
    int slot = next_kind_slot();
};

template <class T>
const KindInfo& kind_info() {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    static const KindInfo info{T::kKindName,
                               []() -> std::unique_ptr<Instance> { return std::make_unique<T>(); },
                               [](void* at) -> Instance* { return ::new (at) T(); }, sizeof(T),
                               !std::is_same_v<decltype(&T::step), void (Instance::*)(Game&)>};
    return info;
}

// Makes a kind known by name (scripts' `spawn`, the dump). Returns true; a name registered
// twice throws std::logic_error.
bool register_kind(const KindInfo& info);
const KindInfo* find_kind(const std::string& name);
std::vector<std::string> kind_names();

// Names the kind (the name scripts and the dump use). It leaves the access of what follows as it
// was (a class starts private), so write `public:` after it yourself.
#define EGGFALL_KIND(NAME)                                    \
    template <class U>                                        \
    friend const ::eggfall::KindInfo& ::eggfall::kind_info(); \
    static constexpr const char* kKindName = NAME;

#define EGGFALL_REGISTER_KIND(T)                    \
    static const bool eggfall_registered_kind_##T = \
        ::eggfall::register_kind(::eggfall::kind_info<T>())

class Instance {
public:
    virtual ~Instance() = default;

    // Handlers. Creation runs at once when the instance is made, before its creator goes on.
    virtual void create(Game&) {}
    virtual void step(Game&) {}
    virtual void alarm(Game&, int /*slot*/) {}
    virtual void draw(Game& game, Renderer& r);
    // A touch went down over the instance's bounding box.
    virtual void pressed(Game&) {}
    // A touch was released over the instance's bounding box.
    virtual void tap_released(Game&) {}
    virtual void key_pressed(Game&, GameKey) {}
    // A callback of the ads extension, handed to every active instance one at a time.
    virtual void ad_callback(Game&, const AdCallback&) {}
    // The kind's own fields by name, for the dump and for setting them from a script.
    virtual void fields(FieldVisitor&) {}

    void draw_self(Renderer& r) const;
    void set_sprite(std::string_view name);
    // What most kinds set first at creation: the picture, its animation speed (in pictures a
    // frame) and the draw order.
    void set_look(std::string_view sprite_name, double speed, int draw_depth) {
        set_sprite(sprite_name);
        image_speed = speed;
        depth = draw_depth;
    }

    bool alarm_running(int slot) const { return alarms[slot] > 0; }
    void set_alarm(int slot, int frames) { alarms.set(slot, frames); }
    const KindInfo& kind() const { return *kind_; }
    const char* kind_name() const { return kind_->name; }
    InstanceId id() const { return id_; }
    bool active() const { return !frozen_ && !destroyed_; }
    bool frozen() const { return frozen_; }
    bool destroyed() const { return destroyed_; }
    // The shape that collision queries use (the mask if one is set, otherwise the sprite).
    const Sprite* collision_sprite() const { return mask ? mask : sprite; }
    int frame() const;

    double x = 0;
    double y = 0;
    int depth = 0;
    const Sprite* sprite = nullptr;
    const Sprite* mask = nullptr;
    double image_index = 0;
    double image_speed = 1;
    double image_angle = 0;
    double image_xscale = 1;
    double image_yscale = 1;
    double image_alpha = 1;
    bool visible = true;
    bool persistent = false;
    Alarms alarms;

private:
    friend class World;
    const KindInfo* kind_ = nullptr;
    InstanceId id_ = kNoInstance;
    bool frozen_ = false;
    bool destroyed_ = false;
    // The collision shape as last placed, reused while the instance has not moved or turned.
    struct ShapeKey {
        const Sprite* sprite = nullptr;
        double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    mutable ShapeKey shape_key_;
    mutable PlacedShape shape_cache_;
};

}  // namespace eggfall
