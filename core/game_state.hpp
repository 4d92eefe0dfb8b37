#pragma once
// The game state: every value that more than one object shares, by its own name.
// One plain struct, passed to every handler through the Game; never a singleton.

#include <array>
#include <string>
#include <vector>

namespace eggfall {

// Frames per second; every duration in seconds is converted with it.
inline constexpr int F = 60;

// Level numbers run 1..kLastLevel; kLastLevel is where the player stands after winning the
// last level that has a block, and is never played.
inline constexpr int kLastLevel = 511;
inline constexpr int kLastPlayableLevel = kLastLevel - 1;
// The level table has a record for every level number; index 0 is unused.
inline constexpr int kLevelRecords = kLastLevel;
inline constexpr int kWaves = 4;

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
    int reward = 0;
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

    // The level whose table record the play uses: level, or the nearest level that has a
    // record when level is out of range (a hand-set value).
    int record_level() const {
        return level < 1 ? 1 : level > kLevelRecords ? kLevelRecords : level;
    }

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

// Visits every scalar field by name; used by the dump and by `set NAME VALUE`.
// The level table is constant data (data/level_table.hpp); the dump shows the current record.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, double& value) = 0;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, std::string& value) { (void)name, (void)value; }
    virtual void field(const char* name, std::vector<int>& value) { (void)name, (void)value; }
};

void visit_fields(GameState& gs, FieldVisitor& v);

}  // namespace eggfall
