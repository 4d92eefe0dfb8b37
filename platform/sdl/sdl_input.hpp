#pragma once
// SDL events as the game's input. Mouse and touch take one path each: touch-made mouse
// events are dropped, and both map from window coordinates through the same letterbox.
//
// Keys (by position, so other keyboard layouts keep the same places):
//   Q or W  -> zone0 (left upper)     A or S    -> zone1 (left lower)
//   P or Up -> zone2 (right upper)    L or Down -> zone3 (right lower)
//   Enter or Space -> confirm (the screen's main button, as a gamepad's A),
//   F2 -> autoplay, Escape or the phone's back key -> back, F11 -> full screen.

#include <SDL.h>

#include <optional>

#include "platform/api.hpp"
#include "platform/letterbox.hpp"

namespace eggfall {

struct InputEvent {
    enum class Type { press, release, back, key, fullscreen };
    Type type = Type::press;
    double x = 0;  // view coordinates, for press and release
    double y = 0;
    double window_x = 0;  // window coordinates, for the platform's own overlays
    double window_y = 0;
    GameKey key = GameKey::zone0;
    // A gamepad's button or stick made the key.
    bool from_pad = false;
};

std::optional<GameKey> game_key_for(SDL_Scancode code);

// window_box maps window coordinates to the view; window_w/h turn a finger's 0..1 position
// into window coordinates. Events that mean nothing to the game give nullopt.
std::optional<InputEvent> translate_event(const SDL_Event& e, const Letterbox& window_box,
                                          int window_w, int window_h);

// Adds one event to the input of the next step.
void add_to_frame(InputFrame& frame, const InputEvent& ev);

}  // namespace eggfall
