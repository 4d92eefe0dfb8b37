/*
 * Translates mouse, touch and keyboard events into the game's own input events, then gathers these
 * into the input of one step. Pointer positions go through the letterbox on the way, so the frame
 * holds view coordinates only. Translation keeps no state, so each event is judged on its own.
 */
#include "platform/sdl/sdl_input.hpp"

namespace eggfall {

// Scancodes name a key's place and not its letter, so Q here is the same spot on every layout.
std::optional<GameKey> game_key_for(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_Q:
        case SDL_SCANCODE_W:
            return GameKey::zone0;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_S:
            return GameKey::zone1;
        case SDL_SCANCODE_P:
        case SDL_SCANCODE_UP:
            return GameKey::zone2;
        case SDL_SCANCODE_L:
        case SDL_SCANCODE_DOWN:
            return GameKey::zone3;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            return GameKey::confirm;
        case SDL_SCANCODE_F2:
            return GameKey::autoplay;
        default:
            return std::nullopt;
    }
}

namespace {
// Keeps both positions: the view's for the game and the window's for what is laid over it.
InputEvent at_window(InputEvent::Type type, double wx, double wy, const Letterbox& box) {
    InputEvent ev;
    ev.type = type;
    ev.window_x = wx;
    ev.window_y = wy;
    ev.x = box.to_view_x(wx);
    ev.y = box.to_view_y(wy);
    return ev;
}
}  // namespace

std::optional<InputEvent> translate_event(const SDL_Event& e, const Letterbox& box, int window_w,
                                          int window_h) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch already arrives as a finger event; its mouse copy would tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return at_window(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::press : InputEvent::Type::release,
                e.button.x, e.button.y, box);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            // SDL gives finger positions as fractions of the window, so they are scaled first: 0.5
            // across a window 800 wide becomes 400. The letterbox then treats them like mouse
            // positions.
            return at_window(
                e.type == SDL_FINGERDOWN ? InputEvent::Type::press : InputEvent::Type::release,
                static_cast<double>(e.tfinger.x) * window_w,
                static_cast<double>(e.tfinger.y) * window_h, box);
        case SDL_KEYDOWN: {
            // A key held down sends repeats; dropping them makes one press count once.
            if (e.key.repeat) return std::nullopt;
            const SDL_Scancode code = e.key.keysym.scancode;
            InputEvent ev;
            // Android's back key arrives as AC_BACK, so it and Escape share one path.
            if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
                ev.type = InputEvent::Type::back;
                return ev;
            }
            if (code == SDL_SCANCODE_F11) {
                ev.type = InputEvent::Type::fullscreen;
                return ev;
            }
            if (auto key = game_key_for(code)) {
                ev.type = InputEvent::Type::key;
                ev.key = *key;
                return ev;
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Presses, releases and keys are appended in order of arrival, while back is a flag, so two back
// events in one step count as one.
void add_to_frame(InputFrame& frame, const InputEvent& ev) {
    switch (ev.type) {
        case InputEvent::Type::press:
            frame.presses.push_back({ev.x, ev.y});
            break;
        case InputEvent::Type::release:
            frame.releases.push_back({ev.x, ev.y});
            break;
        case InputEvent::Type::back:
            frame.back = true;
            break;
        case InputEvent::Type::key:
            frame.keys.push_back(ev.key);
            // The flag covers the whole frame: one pad key sets it even if a keyboard key arrived
            // in the same step.
            if (ev.from_pad) frame.keys_from_pad = true;
            break;
        // Adds nothing to the frame, so whoever switches full screen must look at the event
        // itself.
        case InputEvent::Type::fullscreen:
            break;
    }
}

}  // namespace eggfall
