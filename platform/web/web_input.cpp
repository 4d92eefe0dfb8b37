/*
 * Turns a DOM key code into a game key or the back action by comparing it with fixed names,
 * exactly and with case.
 */
#include "platform/web/web_input.hpp"

namespace eggfall {

WebKeyMeaning web_key_for(std::string_view code) {
    const auto game = [](GameKey k) { return WebKeyMeaning{WebKey::game, k}; };
    // The zone0 is only filler here, so a caller must test kind before it reads key.
    if (code == "Escape") return {WebKey::back, GameKey::zone0};
    if (code == "KeyQ" || code == "KeyW") return game(GameKey::zone0);
    if (code == "KeyA" || code == "KeyS") return game(GameKey::zone1);
    if (code == "KeyP" || code == "ArrowUp") return game(GameKey::zone2);
    if (code == "KeyL" || code == "ArrowDown") return game(GameKey::zone3);
    if (code == "Enter" || code == "NumpadEnter" || code == "Space") return game(GameKey::confirm);
    if (code == "F2") return game(GameKey::autoplay);
    return {};
}

}  // namespace eggfall
