#pragma once
// The page's keys as the game's, by the key's place on the keyboard (the DOM's `code`), the
// same places as on the desktop:
//   Q or W  -> zone0 (left upper)     A or S    -> zone1 (left lower)
//   P or Up -> zone2 (right upper)    L or Down -> zone3 (right lower)
//   Enter or Space -> confirm (the screen's main button),
//   F2 -> autoplay, Escape -> back. (F11, full screen, the page handles itself.)

#include <optional>
#include <string_view>

#include "platform/api.hpp"

namespace eggfall {

enum class WebKey { none, back, game };

struct WebKeyMeaning {
    WebKey kind = WebKey::none;
    GameKey key = GameKey::zone0;
};

WebKeyMeaning web_key_for(std::string_view code);

}  // namespace eggfall
