#pragma once
// One running game: its state, its world of instances, its platform and its frame loop.
// The platform owns the loop and calls step() and draw() separately.

#include <cstdint>
#include <deque>
#include <string>

#include "core/game_state.hpp"
#include "core/random.hpp"
#include "core/world.hpp"
#include "platform/api.hpp"

namespace eggfall {

class Game {
public:
    explicit Game(Platform& platform);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up: the view size from the display, the persistent objects, the first room.
    void start(double display_width, double display_height);
    // One frame: alarms, input, step. Drawing is separate.
    void step(const InputFrame& input);
    void draw(Renderer& renderer);

    // Performs a room change asked for outside a frame (by a script).
    void settle_room_change();

    // Reseeds the gameplay generator "from the clock" (the device decides what that means).
    void randomize();

    // Sound helpers that follow the switches: effects only while nosound is 0,
    // music only while nomusic is 0.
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

private:
    // Runs fn over every instance active at the start of the phase; false when a room change
    // cut the phase short.
    template <class Fn>
    bool run_phase(Fn&& fn);
    // The alarm phase; false when a room change cut it short.
    bool run_alarms();
    void change_room();

    InputFrame input_;
    bool pause_requested_ = false;
    // Ad callbacks taken from the extension and not yet handed out.
    std::deque<AdCallback> ad_queue_;
    std::uint64_t frame_count_ = 0;
};

// Whatever start-up asks of the other folders (persistent objects, the first room).
void run_startup(Game& game);

// The autoplayer adds, to each frame's input, the presses a player would make.
using Autoplayer = void (*)(Game&, InputFrame&);
bool register_autoplayer(Autoplayer fn);

}  // namespace eggfall
