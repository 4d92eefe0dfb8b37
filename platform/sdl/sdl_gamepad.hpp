#pragma once
// Game controllers as the game's input. Controllers are opened as they are plugged in and
// closed as they go, so a pad can come and go at any time.
//
// Mapping (SDL's controller layout, so every supported pad has the same places):
//   d-pad, or the left stick pushed straight: up / down pick the upper / lower shelf on the
//       side the basket is on, left / right pick the left / right side on its row
//   left stick diagonals: up-left zone0, down-left zone1, up-right zone2, down-right zone3
//   face buttons: X zone0 (left upper), A zone1 (left lower), Y zone2 (right upper),
//       B zone3 (right lower)
//   A also presses the current screen's main button (confirm); B is also the back key
//       outside play (cancel)
//   Start: the main button (confirm), and in play the exit dialog (pause)
//   Back / View: the back key

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/sdl/sdl_input.hpp"

namespace eggfall {

class Gamepads {
public:
    explicit Gamepads(Device& device) : device_(device) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens or closes a controller that came or went, notes where the left stick is, and
    // appends what a button means to the game to `out`. Other events append nothing.
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // Appends what the left sticks mean, once all waiting events are in: a stick's two axes
    // arrive as separate events, and only where the stick ends up is a choice.
    void stick_events(std::vector<InputEvent>& out);
    int open_count() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int stick_x = 0;
        int stick_y = 0;
        int sector = -1;  // where the left stick points: -1 centred, 0..7 clockwise from right
    };
    void stick_moved(Pad& pad, std::vector<InputEvent>& out);

    Device& device_;
    std::map<SDL_JoystickID, Pad> pads_;
};

// What one controller button means, appended to `out` (nothing for buttons the game leaves).
void gamepad_button_events(Uint8 button, std::vector<InputEvent>& out);

}  // namespace eggfall
