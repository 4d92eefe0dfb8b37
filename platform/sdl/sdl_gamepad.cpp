/*
 * Turns controller events into the game's input events in two stages. Buttons become events as
 * soon as they are translated, while stick movements are only stored per pad. Once the waiting
 * events are in, a second pass turns each pad's stored position into at most one direction key.
 * That pass remembers the last direction, so a stick held still gives one key and not one per
 * call.
 */
#include "platform/sdl/sdl_gamepad.hpp"

#include <cmath>
#include <string>

#include "platform/api.hpp"

namespace eggfall {

namespace {

// The stick must go this far out (of 32767) to choose, and back inside the smaller radius to
// choose again, so a stick resting near the edge does not flicker between choices.
constexpr double kStickOn = 16000;
// Between the two radii a centred stick chooses nothing, but one that has already chosen stays
// active. Pushed to 17000 and eased to 12000 it keeps its choice; at 10000 it lets go.
constexpr double kStickOff = 11000;

InputEvent key_event(GameKey key) {
    InputEvent ev;
    ev.type = InputEvent::Type::key;
    ev.key = key;
    ev.from_pad = true;
    return ev;
}

// The back event carries no key, so from_pad keeps its default of false.
InputEvent back_event() {
    InputEvent ev;
    ev.type = InputEvent::Type::back;
    return ev;
}

}  // namespace

// A, B and Start each append two keys, one for play and one for the screens around it, because
// this function does not know which is showing.
void gamepad_button_events(Uint8 button, std::vector<InputEvent>& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out.push_back(key_event(GameKey::up));
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out.push_back(key_event(GameKey::down));
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out.push_back(key_event(GameKey::left));
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out.push_back(key_event(GameKey::right));
            break;
        case SDL_CONTROLLER_BUTTON_X:
            out.push_back(key_event(GameKey::zone0));
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            out.push_back(key_event(GameKey::zone2));
            break;
        case SDL_CONTROLLER_BUTTON_A:
            out.push_back(key_event(GameKey::zone1));
            out.push_back(key_event(GameKey::confirm));
            break;
        case SDL_CONTROLLER_BUTTON_B:
            out.push_back(key_event(GameKey::zone3));
            out.push_back(key_event(GameKey::cancel));
            break;
        case SDL_CONTROLLER_BUTTON_START:
            out.push_back(key_event(GameKey::confirm));
            out.push_back(key_event(GameKey::pause));
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            out.push_back(back_event());
            break;
        default:
            break;
    }
}

// Closes the controllers that are still plugged in; those removed earlier were closed and erased
// in translate.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

void Gamepads::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is the device index; from now on the controller is known by the id
            // of its joystick.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                device_.log(std::string("a game controller was plugged in but cannot be opened: ") +
                            SDL_GetError());
                return;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (pads_.count(id)) {
                // SDL counts how often a controller is opened, so this close only gives back the
                // extra open and the stored pad keeps working.
                SDL_GameControllerClose(
                    c);  // already open: SDL reports pads present at start twice
                return;
            }
            pads_[id].controller = c;
            const char* name = SDL_GameControllerName(c);
            device_.log(std::string("game controller connected: ") + (name ? name : "unnamed"));
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Unlike in the added event, `which` is the joystick's instance id here, the same id
            // the map uses. A controller that never opened is not found.
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return;
            if (it->second.controller) SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
            device_.log("game controller disconnected");
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (pads_.count(e.cbutton.which)) gamepad_button_events(e.cbutton.button, out);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return;
            Pad& pad = it->second;
            // Each event carries one axis, so the other keeps its last value. No key is made here;
            // stick_events does that later.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stick_x = e.caxis.value;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stick_y = e.caxis.value;
            return;
        }
        default:
            return;
    }
}

// Call this after translate has seen all waiting events. Calling it again without movement appends
// nothing.
void Gamepads::stick_events(std::vector<InputEvent>& out) {
    for (auto& [id, pad] : pads_) stick_moved(pad, out);
}

void Gamepads::stick_moved(Pad& pad, std::vector<InputEvent>& out) {
    const double x = pad.stick_x, y = pad.stick_y;
    const double reach = std::hypot(x, y);
    if (reach < kStickOff) {
        // Forgetting the sector lets the next push choose the same direction again.
        pad.sector = -1;
        return;
    }
    if (reach < kStickOn && pad.sector < 0) return;
    // Eight sectors of 45 degrees, clockwise on screen from "right" (the stick's y grows down).
    constexpr double kPi = 3.14159265358979323846;
    // Straight up, x 0 and y -20000, gives -2, which wraps to 6, the up entry below. Up-left gives
    // -3, which wraps to 5, zone0. Left can come out as 4 or -4, and both end as 4.
    double a = std::atan2(y, x) / (kPi / 4);
    int sector = static_cast<int>(std::lround(a));
    sector = (sector % 8 + 8) % 8;
    // A stick held in one sector has already sent its key; sliding into another sends a new one
    // without passing the centre.
    if (sector == pad.sector) return;
    pad.sector = sector;
    static constexpr GameKey by_sector[8] = {GameKey::right, GameKey::zone3, GameKey::down,
                                             GameKey::zone1, GameKey::left,  GameKey::zone0,
                                             GameKey::up,    GameKey::zone2};
    out.push_back(key_event(by_sector[sector]));
}

}  // namespace eggfall
