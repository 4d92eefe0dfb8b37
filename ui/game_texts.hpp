#pragma once
// The texts of ours that the game shows beside its pictures: the items' names, the first
// level's hint and the win screen's result. Every one of them is here, so they read alike and
// can be found (and counted, for a font cut to the game's characters) in one place.

#include <string>

namespace eggfall {

// An item kind's short name, on one or two short lines (second empty for one line), as the
// level start board writes it under the kind's icon.
struct ItemName {
    const char* first;
    const char* second;
};
// The name of kind 0..24; a kind outside that range has the empty name.
ItemName item_name(int kind);
// The name on one line ("Extra baskets"), for the unlock announcement.
std::string item_name_line(int kind);

// The first level's hint at the shelf end the player should go to.
inline constexpr const char* kHintTap = "Tap here";
// After a key press: the key that sends the basket to that shelf end (Q, A, P, L), or a
// gamepad's button (X, A, Y, B), shelf 0..3.
std::string hint_for_key(int shelf);
std::string hint_for_pad(int shelf);

// The win screen's result, each on a plate beside its picture (an egg, a coin): "Caught 120",
// "+15 coins".
std::string caught_text(int eggs);
std::string coins_earned_text(int coins);

}  // namespace eggfall
