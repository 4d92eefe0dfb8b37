#pragma once
// The game state: every value that more than one object shares, by its own name.
// One plain struct, passed to every handler through the Game; never a singleton.

#include <array>
#include <string>
#include <vector>

namespace eggfall {

// Frames per second; every duration in seconds is converted with it.
inline constexpr int F = 60;

// Level numbers run 1..511 (511 exists but is never played); index 0 is unused.
inline constexpr int kLevelRecords = 511;
inline constexpr int kWaves = 4;

struct GameState {
    // Fixed once at start-up from the display.
    double VIEW_WIDTH = 0;
    double VIEW_HEIGHT = 0;
    int camera_width = 0;
    int camera_height = 0;

    // Kept in the save file.
    int levelpro = 1;
    int coins = 0;
    int life = 4;
    int nomusic = 0;
    int nosound = 0;
    int donereview = 0;
    int startlevel = 1;
    int endlevel = 6;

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

    // One play of a level: reset at every start of the play room.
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
void reset_play_state(GameState& gs);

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
