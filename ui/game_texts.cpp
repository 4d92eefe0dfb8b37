#include "ui/game_texts.hpp"

#include <array>

namespace eggfall {

namespace {
// Kept short: the board writes each line under a 42-pixel icon, its neighbours 70 pixels on.
constexpr std::array<ItemName, 25> kItemNames = {{
    {"Coins", ""},      {"Extra", "life"},      {"More", "time"}, {"Extra", "baskets"},
    {"Eggs", "fly in"}, {"All eggs", "fly in"}, {"Wall", ""},     {"Mixed", "speeds"},
    {"Eggs", "x2"},     {"Eggs", "x3"},         {"Eggs", "x9"},   {"Eggs", "x99"},
    {"Surprise", ""},   {"Broken", "shelf"},    {"Freeze", ""},   {"Big", "basket"},
    {"Lose", "5 eggs"}, {"Blink", ""},          {"Egg", "wave"},  {"Lose", "20 eggs"},
    {"Kick", ""},       {"Cloud", ""},          {"Cloud", "row"}, {"Clouds", ""},
    {"Kick", "all"},
}};

// The keys and pad buttons of shelves 0..3: left upper, left lower, right upper, right lower.
constexpr std::array<const char*, 4> kShelfKeys = {"Q", "A", "P", "L"};
constexpr std::array<const char*, 4> kShelfButtons = {"X", "A", "Y", "B"};
}  // namespace

ItemName item_name(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kItemNames.size())) return {"", ""};
    return kItemNames[static_cast<size_t>(kind)];
}

std::string item_name_line(int kind) {
    const ItemName n = item_name(kind);
    std::string s = n.first;
    if (*n.second) s += std::string(" ") + n.second;
    return s;
}

std::string hint_for_key(int shelf) {
    return shelf >= 0 && shelf < 4 ? std::string("Press ") + kShelfKeys[shelf] : kHintTap;
}

std::string hint_for_pad(int shelf) {
    return shelf >= 0 && shelf < 4 ? std::string("Press ") + kShelfButtons[shelf] : kHintTap;
}

std::string caught_text(int eggs) { return "Caught " + std::to_string(eggs); }

std::string coins_earned_text(int coins) {
    return "+" + std::to_string(coins) + (coins == 1 ? " coin" : " coins");
}

}  // namespace eggfall
