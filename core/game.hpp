#pragma once
// One running game: its state, its world of instances, its platform and its frame loop.
// The platform owns the loop and calls step() and draw() separately.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "core/world.hpp"
#include "platform/api.hpp"
#include "platform/random.hpp"

namespace eggfall {

class Game;

// What the player last played with, for texts that name a control.
enum class InputKind { touch, keyboard, pad };

// What the program adds to a bare game (app/ wires it): the objects start-up creates and the
// first room, and the autoplayer, which adds to each frame's input the presses a player would.
using StartupFn = void (*)(Game&);
using Autoplayer = void (*)(Game&, InputFrame&);

namespace detail {
int next_service_slot();
template <class T>
int service_slot() {
    static const int slot = next_service_slot();
    return slot;
}
}  // namespace detail

class Game {
public:
    explicit Game(const Platform& platform);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up: the view size from the display, then the wired start-up (persistent objects,
    // the first room).
    void start(double display_width, double display_height);
    // One frame: alarms, input, step. Drawing is separate.
    void step(const InputFrame& input);
    void draw(Renderer& renderer);

    // Performs a room change asked for outside a frame (by a script).
    void settle_room_change();

    // Reseeds the gameplay generator "from the clock" (the device decides what that means).
    void randomize();

    // Sound helpers that follow the switches: effects only while sound_off is 0,
    // music only while music_off is 0.
    void play_sound(const std::string& sound, int priority);
    void loop_sound(const std::string& sound, int priority);
    void play_music(const std::string& music, int priority);

    void log(const std::string& line);
    // The platform asks for play to pause (the app came back from the background); the
    // back-key watcher takes the request in the frame that follows, or it lapses.
    void request_pause() { pause_requested_ = true; }
    bool pause_requested() const { return pause_requested_; }
    const InputFrame& input() const { return input_; }
    std::uint64_t frame_count() const { return frame_count_; }

    GameState state;
    World world;
    Audio& audio;
    Ads& ads;
    Device& device;
    Storage& storage;
    Random rng;
    Random cosmetic_rng;
    // The shared text settings: colour, font and alignments stay as the last text set them.
    TextStyle text;
    double display_width = 0;
    double display_height = 0;
    // The autoplayer moves the basket through the same input a player uses.
    bool autoplay = false;
    // The player's own last input (the autoplayer's presses do not count): a touch or a
    // click, a key, or a gamepad's button. A phone's game starts out expecting touches.
    InputKind last_input = InputKind::touch;
    StartupFn startup = nullptr;
    Autoplayer autoplayer = nullptr;
    // The ads controller, which boards that can show a rewarded video keep awake.
    InstanceId ads_controller = kNoInstance;

    // Services one folder offers the folders below it, by type: a folder declares an
    // interface, a folder above implements it, and app/ wires the two together.
    template <class T>
    void provide(T* service) {
        const int slot = detail::service_slot<T>();
        if (services_.size() <= static_cast<size_t>(slot)) services_.resize(slot + 1, nullptr);
        services_[slot] = service;
    }
    template <class T>
    T* service() const {
        const size_t slot = static_cast<size_t>(detail::service_slot<T>());
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

private:
    // Runs fn over every instance active at the start of the phase; false when a room change
    // cut the phase short.
    template <class Fn>
    bool run_phase(Fn&& fn);
    // The alarm phase; false when a room change cut it short.
    bool run_alarms();
    void change_room();

    std::vector<void*> services_;
    struct DrawEntry {
        int depth;
        size_t index;
        Instance* instance;
    };
    std::vector<DrawEntry> draw_order_;
    InputFrame input_;
    bool pause_requested_ = false;
    // Ad callbacks taken from the extension and not yet handed out.
    std::deque<AdCallback> ad_queue_;
    std::uint64_t frame_count_ = 0;
};

}  // namespace eggfall
