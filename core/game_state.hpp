#pragma once
// The game state: every value that more than one object shares, by its own name.
// One plain struct, passed to every handler through the Game; never a singleton.

#include <vector>

#include "core/field_visitor.hpp"

namespace eggfall {

// Frames per second; every duration in seconds is converted with it.
inline constexpr int F = 60;

// The values kept in the save file, with the values a new player starts with. The save file,
// its repair and the start-up all take their defaults from here. In the save file's order.
struct SavedState {
    int coins = 0;
    int lives = 4;
    int level = 1;
    int music_off = 0;
    int sound_off = 0;
    int review_done = 0;
    // The six-level group that holds level.
    int group_first = 1;
    int group_last = 6;
};

// What a rewarded video grants when it pays out, by the `reward` its button set.
enum RewardCode : int {
    reward_none = 0,
    // The fail screen's video button: the level continues.
    reward_continue = 1,
    // The lives shop's video button: a full set of lives.
    reward_lives = 2,
};

// One play of a level: reset as a whole at every start of the play room.
struct PlayState {
    // Eggs caught towards the target, and eggs broken against the allowance.
    int caught = 0;
    int broken = 0;
    // Play has stopped: the clock ran out or the breaks are used up.
    bool stopped = false;
    bool target_reached = false;
    int wave = 0;
    int burst_spacing = 0;
    int catch_shelf = 0;
    int frozen_shelf = 0;
    int blinking_shelf = 0;
    bool mixed_speeds_on = false;
    double speed0 = 0;
    double speed1 = 0;
    double speed2 = 0;
    double speed3 = 0;
    bool extra_baskets_out = false;
    bool big_basket_out = false;
    bool basket_locked = false;
    int loss_size = 0;
    // A RewardCode; an int so that scripts and the dump see the number.
    int reward = reward_none;
    std::vector<int> board_items;
    // What the items of this play gave in coins, for the win screen's result; play reads none.
    int coins_earned = 0;
};

// The game state is one plain struct; the saved part and the per-play part are bases so that
// each can be defaulted or reset as a whole while every field keeps its own name.
struct GameState : SavedState, PlayState {
    // Fixed once at start-up from the display.
    double VIEW_WIDTH = 0;
    double VIEW_HEIGHT = 0;
    int camera_width = 0;
    int camera_height = 0;

    // An unlock announcement waits for its map page; set by a milestone win, not saved.
    bool unlock_due = false;
    // The first level's hint has done its work for this run: set by the first catch there,
    // cleared by a loss of the first level with nothing caught. Not saved; play reads none.
    bool catch_hint_done = false;

    // Set during play, not reset at the level start.
    // Frames left on the level clock.
    int time_left = 0;
    double roll_speed = 0;
    int laying_shelf = 0;

    // Basket input, set when the basket and its positions are created.
    int basket_at = 0;
    bool tap_mode = false;
    bool pad_held = false;
    int held_spot = 0;
    double basket_to_x = 0;
    double basket_to_y = 0;
};

// Resets the fields of one play of a level to their start values.
inline void reset_play_state(GameState& gs) { static_cast<PlayState&>(gs) = PlayState{}; }

// Visits every field by name; used by the dump and by `set NAME VALUE`.
// The level table is constant data (data/level_table.hpp); the dump shows the current record.
void visit_fields(GameState& gs, FieldVisitor& v);

}  // namespace eggfall
