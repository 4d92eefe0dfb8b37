#include "core/game.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <iostream>
#include <vector>

#include "core/room.hpp"
#include "core/view_fit.hpp"

namespace eggfall {

Game::Game(const Platform& platform)
    : world(*this),
      audio(platform.audio),
      ads(platform.ads),
      device(platform.device),
      storage(platform.storage) {
    rng.reseed(device.clock_seed());
    cosmetic_rng.reseed(device.clock_seed());
}

int detail::next_service_slot() {
    // Games on several threads (the balance report) may look up a service type first at once.
    static std::atomic<int> next{0};
    return next.fetch_add(1);
}

void Game::start(double width, double height) {
    display_width = width;
    display_height = height;
    // The view size comes first: every room places its objects relative to it.
    world.create<ViewFit>(0, 0);
    if (startup) {
        startup(*this);
    } else {
        log("this game was started without a start-up list: no objects, no room");
    }
    change_room();
}

void Game::randomize() { rng.reseed(device.clock_seed()); }

void Game::play_sound(const std::string& sound, int priority) {
    if (state.sound_off == 0) audio.play(sound, priority, false);
}

void Game::loop_sound(const std::string& sound, int priority) {
    if (state.sound_off == 0) audio.play(sound, priority, true);
}

void Game::play_music(const std::string& music, int priority) {
    if (state.music_off == 0) audio.play(music, priority, true);
}

void Game::log(const std::string& line) { device.log(line); }

void Game::settle_room_change() { change_room(); }

void Game::change_room() {
    // A room's start code may itself ask for another room; follow until one stays.
    int guard = 0;
    while (world.room_change_pending()) {
        const std::string name = world.take_pending_room();
        const RoomBuilder build = find_room(name);
        if (!build) {
            log("there is no room called " + name + "; staying in " + world.room());
            continue;
        }
        if (++guard > 64) {
            log("rooms keep changing at start; staying in " + name);
            break;
        }
        // Whatever was saved is on the disk before the next screen: a room change is where a
        // player may stop, and a wait costs no frame of play here.
        storage.flush();
        world.clear_room();
        world.room_ = name;
        build(*this);
    }
}

template <class Fn>
bool Game::run_phase(Fn&& fn) {
    const size_t n = world.instances_.size();
    for (size_t i = 0; i < n; ++i) {
        Instance* inst = world.instances_[i];
        if (!inst->active()) continue;
        fn(*inst);
        if (world.room_change_pending()) return false;
    }
    return true;
}

bool Game::run_alarms() {
    // Instance by instance in creation order, slot by slot: a running alarm set before this
    // frame counts down, and fires when it stood at 1. Alarms set during this phase wait for
    // the next frame, and slots the phase never reaches (the instance was frozen, or a room
    // change cut the frame) do not count, so they stand where they stood.
    // Only instances with a running alarm are walked; any other would be passed by.
    const std::uint64_t now = frame_count_;
    world.gather_alarmed();
    const size_t n = world.alarmed_.size();
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *world.alarmed_[i];
        if (!inst.alarms.any_running()) continue;
        for (int slot = 0; slot < kAlarms; ++slot) {
            if (!inst.active() || world.room_change_pending()) break;
            Alarms& a = inst.alarms;
            if (a.count_[slot] <= 0 || a.set_in_[slot] >= now) continue;
            if (a.count_[slot] > 1) {
                --a.count_[slot];
                continue;
            }
            a.count_[slot] = -1;
            a.running_ &= ~(1u << slot);
            inst.alarm(*this, slot);
        }
        if (world.room_change_pending()) return false;
    }
    return true;
}

void Game::step(const InputFrame& in) {
    change_room();
    input_ = in;
    if (!in.presses.empty() || !in.releases.empty()) last_input = InputKind::touch;
    else if (!in.keys.empty()) last_input = in.keys_from_pad ? InputKind::pad : InputKind::keyboard;
    // The autoplay key switches the autoplayer on and off (a developer's and a demo's aid).
    for (GameKey key : input_.keys)
        if (key == GameKey::autoplay) autoplay = !autoplay;
    // The frame is counted before the autoplayer plans it: what it reads of the world is of this
    // frame (caches that look once a frame for changes made between frames look then).
    ++frame_count_;
    world.frame_ = frame_count_;
    if (autoplay && autoplayer) autoplayer(*this, input_);

    bool whole = run_alarms();

    if (whole) {
        // Callbacks wait here until their turn: those behind a room change go out in the next
        // frame (to the persistent ads controller) rather than being lost with the old room.
        for (AdCallback& cb : ads.take_callbacks()) ad_queue_.push_back(std::move(cb));
        while (whole && !ad_queue_.empty()) {
            const AdCallback cb = std::move(ad_queue_.front());
            ad_queue_.pop_front();
            whole = run_phase([&](Instance& inst) { inst.ad_callback(*this, cb); });
        }
    }
    if (whole) {
        for (const TouchPoint& p : input_.presses) {
            whole = run_phase([&](Instance& inst) {
                if (inst.collision_sprite() && World::box_holds(inst, p.x, p.y))
                    inst.pressed(*this);
            });
            if (!whole) break;
        }
    }
    if (whole) {
        for (const TouchPoint& p : input_.releases) {
            whole = run_phase([&](Instance& inst) {
                if (inst.collision_sprite() && World::box_holds(inst, p.x, p.y))
                    inst.tap_released(*this);
            });
            if (!whole) break;
        }
    }
    if (whole) {
        for (GameKey key : input_.keys) {
            whole = run_phase([&](Instance& inst) { inst.key_pressed(*this, key); });
            if (!whole) break;
        }
    }
    if (whole) {
        // Those made during the phase step from the next frame on, as in every other phase.
        const size_t n = world.steppers_.size();
        for (size_t i = 0; i < n; ++i) {
            Instance* inst = world.steppers_[i];
            if (!inst->active()) continue;
            inst->step(*this);
            if (world.room_change_pending()) {
                whole = false;
                break;
            }
        }
    }
    if (whole) {
        // Pictures advance by their animation speed once the step is done.
        for (auto& p : world.instances_) {
            // Most pictures stand still: that test first.
            if (p->image_speed == 0 || !p->active() || !p->sprite) continue;
            p->image_index += p->image_speed;
            const double frames = p->sprite->frames;
            if (p->image_index >= frames || p->image_index < 0) {
                p->image_index -= frames * static_cast<long>(p->image_index / frames);
                if (p->image_index < 0) p->image_index += frames;
            }
        }
    }
    if (!whole) change_room();
    pause_requested_ = false;
    world.compact();
}

void Game::draw(Renderer& r) {
    r.begin_frame(state.VIEW_WIDTH, state.VIEW_HEIGHT);
    // The list lives on, so a steady frame allocates nothing; the creation index breaks ties,
    // which keeps creation order among equals without a stable sort's buffer.
    draw_order_.clear();
    const auto& all = world.instances_;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->active() && all[i]->visible) draw_order_.push_back({all[i]->depth, i, all[i]});
    // Higher draw order first, so lower numbers end up in front.
    std::sort(draw_order_.begin(), draw_order_.end(), [](const DrawEntry& a, const DrawEntry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });
    for (const DrawEntry& e : draw_order_) e.instance->draw(*this, r);
    r.end_frame();
}

}  // namespace eggfall
