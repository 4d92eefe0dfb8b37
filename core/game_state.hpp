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
    int life = 4;
    int levelpro = 1;
    int nomusic = 0;
    int nosound = 0;
    int donereview = 0;
    // The six-level group that holds levelpro.
    int startlevel = 1;
    int endlevel = 6;
};

// One play of a level: reset as a whole at every start of the play room.
struct PlayState {
    int eggs = 0;
    int brokeneggs = 0;
    bool stop = false;
    bool finish = false;
    int wave = 0;
    int spacebetweeneggs = 0;
    int special_lineid = 0;
    int frozenid = 0;
    int blinkid = 0;
    bool differentspeed = false;
    double speed0 = 0;
    double speed1 = 0;
    double speed2 = 0;
    double speed3 = 0;
    bool extra = false;
    bool bigbasket = false;
    bool nomovebasket = false;
    int todropeggs = 0;
    int reward = 0;
    std::vector<int> startitems;
};

// The game state is one plain struct; the saved part and the per-play part are bases so that
// each can be defaulted or reset as a whole while every field keeps its own name.
struct GameState : SavedState, PlayState {
    // Fixed once at start-up from the display.
    double VIEW_WIDTH = 0;
    double VIEW_HEIGHT = 0;
    int camera_width = 0;
    int camera_height = 0;

    // The level whose table record the play uses: levelpro, or the nearest level that has a
    // record when levelpro is out of range (a hand-set value).
    int record_level() const {
        return levelpro < 1 ? 1 : levelpro > kLevelRecords ? kLevelRecords : levelpro;
    }

    // Set once at start-up, not saved.
    bool unblock = false;

    // The level parameter table, installed by target_setup.
    std::array<int, kLevelRecords + 1> notar{};
    std::array<std::array<int, 1>, kLevelRecords + 1> tartype{};
    std::array<std::array<int, 1>, kLevelRecords + 1> tarno{};
    std::array<int, kLevelRecords + 1> totalbrokeneggs{};
    std::array<int, kLevelRecords + 1> leveltime{};
    std::array<std::array<double, kWaves>, kLevelRecords + 1> speedvalues{};
    std::array<std::array<int, kWaves>, kLevelRecords + 1> rangevalues{};
    std::array<std::array<int, kWaves>, kLevelRecords + 1> intervalspace{};

    // Set during play, not reset at the level start.
    int time = 0;
    double speedalleggs = 0;
    int generatoron_id = 0;

    // Basket input, set when the basket and its positions are created.
    int basketid = 0;
    bool move_by_tap = false;
    bool moveto = false;
    int movetoid = 0;
    double target_x = 0;
    double target_y = 0;
};

// Resets the fields of one play of a level to their start values.
inline void reset_play_state(GameState& gs) { static_cast<PlayState&>(gs) = PlayState{}; }

// Visits every scalar field by name; used by the dump and by `set NAME VALUE`.
// The level table is constant data and is visited separately (visit_level_record).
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
