// The headless script runner. Each command is a small function over the script's shared state;
// the table in commands() is the one list of them: the dispatch, the --help text and every
// "takes ..." error message read it, and docs/automation.md is checked against it.
#include "app/headless_runner.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/dump.hpp"
#include "app/game_session.hpp"
#include "app/window.hpp"
#include "core/checked_number.hpp"
#include "core/game.hpp"
#include "core/room.hpp"
#include "items/item_commands.hpp"
#include "meta/save_file.hpp"
#include "platform/headless/file_storage.hpp"
#include "platform/headless/headless_platform.hpp"
#include "play/egg.hpp"

namespace eggfall {

namespace {

// Splits at any run of whitespace, so a word is never empty, and a value that contains a blank
// cannot be passed to a command. A blank line gives no words at all.
std::vector<std::string> split(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> out;
    std::string t;
    while (ss >> t) out.push_back(t);
    return out;
}

// Goes through parse_number, so "1e3" counts as 1000. Negative numbers are refused here, and
// whatever whole_number cannot turn into a long long is refused after that; out is written only on
// success.
bool parse_count(const std::string& text, long long& out) {
    double v = 0;
    if (!parse_number(text, v) || v < 0) return false;
    const std::optional<long long> n = whole_number<long long>(v);
    if (!n) return false;
    out = *n;
    return true;
}

// A whole number that fits an int.
bool parse_whole(const std::string& text, int& out) {
    double v = 0;
    // The bounds of 1e9 lie inside the range of a 32-bit int (2147483647), so the cast below
    // cannot overflow. "2.0" passes as 2, while "2.5" differs from its floor and is refused.
    if (!parse_number(text, v) || v < -1e9 || v > 1e9 || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}

// Accepts exactly "0" and "1". The comma expression stores the flag first and then returns true;
// on any other text out keeps its value.
bool parse_flag(const std::string& text, bool& out) {
    if (text == "0") return out = false, true;
    if (text == "1") return out = true, true;
    return false;
}

// Any other text, the empty one included, counts as other, without an error.
OsType os_from(const std::string& os) {
    if (os == "android") return OsType::android;
    if (os == "ios") return OsType::ios;
    return OsType::other;
}

// Both the check in run_ad and the hint in the command table read this list, so a type added here
// is accepted and listed together.
const char* const kAdCallbackTypes[] = {"initialised",
                                        "banner_loaded",
                                        "banner_failed",
                                        "interstitial_loaded",
                                        "interstitial_failed_load",
                                        "interstitial_shown",
                                        "interstitial_failed_show",
                                        "interstitial_dismissed",
                                        "rewarded_loaded",
                                        "rewarded_failed_load",
                                        "rewarded_shown",
                                        "rewarded_failed_show",
                                        "rewarded_dismissed",
                                        "reward_earned"};

// run_key looks names up here and key_names lists them for the hint, so the two cannot drift
// apart.
const std::pair<const char*, GameKey> kKeys[] = {
    {"zone0", GameKey::zone0},   {"zone1", GameKey::zone1},       {"zone2", GameKey::zone2},
    {"zone3", GameKey::zone3},   {"autoplay", GameKey::autoplay}, {"confirm", GameKey::confirm},
    {"cancel", GameKey::cancel}, {"pause", GameKey::pause},       {"up", GameKey::up},
    {"down", GameKey::down},     {"left", GameKey::left},         {"right", GameKey::right}};

// The names of a list, comma-separated, for the usage text and the error messages.
template <class List, class Name>
std::string joined(const List& list, Name name_of) {
    // The separator goes in front of an entry once names holds something, so "up" and "down" give
    // "up, down" with no comma at either end.
    std::string names;
    for (const auto& entry : list)
        names += (names.empty() ? "" : ", ") + std::string(name_of(entry));
    return names;
}

std::string key_names() {
    return joined(kKeys, [](const auto& key) { return key.first; });
}

using Words = std::vector<std::string>;
// Declared ahead because the two types refer to each other: Script points to the Command being
// run, and a Command's function takes a Script. Script::usage reads the command's members, so its
// body comes after Command is complete.
struct Command;

// What the commands of one script share: the game, its platform, the input gathered for the
// next frame, and how the line being run went.
struct Script {
    // Holds references only, so the options, platform, game and streams must outlive the script.
    Script(const AppOptions& options, HeadlessPlatform& platform, Game& g, std::ostream& o_out,
           std::ostream& o_err)
        : o(options), hp(platform), game(g), out(o_out), err(o_err) {}

    const AppOptions& o;
    HeadlessPlatform& hp;
    Game& game;
    std::ostream& out;
    std::ostream& err;
    long long lineno = 0;
    // Touches and keys from several lines pile up here until run_frames hands them to a step.
    // Lines between two "frames" commands therefore act in the same frame.
    InputFrame pending;
    bool quit = false;
    // Null while the line's command is unknown. usage() follows this pointer, so it may be called
    // only from a command's own function.
    const Command* command = nullptr;
    std::string error;

    // Refuses the line: the script stops here.
    bool fail(const std::string& message) {
        // Returning false lets a command refuse its line in one statement, "return s.fail(...)".
        // The main loop does the printing and adds the line number.
        error = message;
        return false;
    }
    // Refuses the line with what the command takes, and `more` after it.
    bool usage(const std::string& more = "");
    // Says something about the line on standard error; the script goes on.
    void note(const std::string& message) { err << "line " << lineno << ": " << message << "\n"; }
};

// One row of the table. The args text must never be null, because usage() and the synopses look at
// its first character; an empty one stands for no arguments. The hint is a std::string because
// some hints are joined from lists at run time.
struct Command {
    const char* name;
    // What follows the name, as the usage and the error messages write it; empty: nothing.
    const char* args;
    // What the arguments are, where the synopsis alone does not say.
    std::string hint;
    // One line for the usage text.
    const char* does;
    // Runs the line; false, with the script's error set, refuses it.
    bool (*run)(Script& s, const Words& t);
};

// The command's own name counts as a word: "frames 10" has two.
bool need(const Words& t, size_t n) { return t.size() == n; }

// Builds the message from the table row. For "press 5 abc" run_touch adds the number's problem,
// and the result is "press takes X Y, two numbers; 'abc' is not a number".
bool Script::usage(const std::string& more) {
    std::string message = std::string(command->name) + " takes ";
    message += *command->args ? command->args : "nothing";
    if (!command->hint.empty()) message += ", " + command->hint;
    return fail(message + more);
}

bool run_frames(Script& s, const Words& t) {
    long long n = 0;
    if (!need(t, 2) || !parse_count(t[1], n)) return s.usage();
    // Stops early once the device has ended, and that is not an error: the line still succeeds and
    // the main loop then finishes the script.
    for (long long i = 0; i < n && !s.hp.device.ended; ++i) {
        s.game.step(s.pending);
        // Input belongs to one frame. After "tap 10 20", "frames 3" gives the tap to the first
        // step and empty input to the other two. "frames 0" runs no step and so keeps what was
        // gathered.
        s.pending = InputFrame{};
        s.hp.tick();
    }
    return true;
}

// press, release and tap.
bool run_touch(Script& s, const Words& t) {
    const std::string& cmd = t[0];
    double x = 0, y = 0;
    std::string e;
    if (!need(t, 3)) return s.usage();
    if (!parse_outside_number(t[1], x, e) || !parse_outside_number(t[2], y, e))
        return s.usage("; " + e);
    // The two tests split the three commands: press adds only a press, release only a release, and
    // tap passes both tests, so its press and release reach the game in the same frame.
    if (cmd != "release") s.pending.presses.push_back({x, y});
    if (cmd != "press") s.pending.releases.push_back({x, y});
    return true;
}

bool run_back(Script& s, const Words& t) {
    if (!need(t, 1)) return s.usage();
    s.pending.back = true;
    return true;
}

bool run_key(Script& s, const Words& t) {
    for (const auto& [name, key] : kKeys) {
        // The word count is tested before t[1] is read. A line with too few or too many words
        // matches no key and ends in the usage message, which lists the names.
        if (need(t, 2) && t[1] == name) {
            s.pending.keys.push_back(key);
            return true;
        }
    }
    return s.usage();
}

bool run_set(Script& s, const Words& t) {
    std::string e;
    if (!need(t, 3)) return s.usage();
    if (!set_global(s.game.state, t[1], t[2], e)) return s.fail(e);
    return true;
}

bool run_goto(Script& s, const Words& t) {
    if (!need(t, 2)) return s.usage();
    // The name is checked before the world is asked to change rooms, so a misspelt room leaves the
    // game where it was.
    if (!find_room(t[1])) return s.fail("there is no room called " + t[1]);
    s.game.world.goto_room(t[1]);
    // Completes the change now, so the next line already finds the game in the new room without
    // running a frame.
    s.game.settle_room_change();
    return true;
}

bool run_spawn(Script& s, const Words& t) {
    double x = 0, y = 0;
    std::string e;
    if (t.size() < 4) return s.usage();
    if (!parse_outside_number(t[2], x, e) || !parse_outside_number(t[3], y, e))
        return s.usage("; " + e);
    if (!find_kind(t[1])) return s.fail("there is no object kind called " + t[1]);
    // Check every setting before creating anything, so a bad line changes nothing.
    std::vector<std::pair<std::string, std::string>> settings;
    // Settings start at the fifth word, after the command, the kind and the two coordinates. The
    // first "=" divides name from value: "=5" is refused for its missing name, and "a=" for its
    // empty value, which is no number.
    for (size_t i = 4; i < t.size(); ++i) {
        const auto eq = t[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return s.fail("spawn settings are NAME=VALUE, got " + t[i]);
        double v = 0;
        if (!parse_outside_number(t[i].substr(eq + 1), v, e)) return s.fail(e);
        settings.emplace_back(t[i].substr(0, eq), t[i].substr(eq + 1));
    }
    Instance* inst = s.game.world.create_by_name(t[1], x, y);
    if (!inst) return s.fail("could not create " + t[1]);
    for (const auto& [name, value] : settings) {
        std::string e;
        if (!set_instance_field(*inst, name, value, e)) return s.fail(e);
    }
    // Tells the world that the instance's fields were set from outside its own step; run_field
    // does the same after its change.
    s.game.world.touched(*inst);
    s.game.settle_room_change();
    return true;
}

bool run_field(Script& s, const Words& t) {
    double id = 0;
    if (!need(t, 4) || !parse_number(t[1], id)) return s.usage();
    // The id arrives as a double and is converted with a check; a number that is no valid id is
    // treated like an id nobody has, and gets the same message.
    const std::optional<InstanceId> n = whole_number<InstanceId>(id);
    Instance* inst = n ? s.game.world.find_any(*n) : nullptr;
    if (!inst) return s.fail("there is no instance with id " + t[1]);
    std::string e;
    if (!set_instance_field(*inst, t[2], t[3], e)) return s.fail(e);
    s.game.world.touched(*inst);
    return true;
}

bool run_attach(Script& s, const Words& t) {
    double id = 0;
    int kind = 0;
    if (!need(t, 3) || !parse_number(t[1], id) || !parse_whole(t[2], kind)) return s.usage();
    // Checked for range before it becomes an id, as `field` does.
    const std::optional<InstanceId> n = whole_number<InstanceId>(id);
    // Looks for an egg by type, where run_field takes an instance of any kind.
    auto* egg = n ? s.game.world.find<Egg>(*n) : nullptr;
    if (!egg) return s.fail("there is no active egg with id " + t[1]);
    std::string e;
    if (!attach_command(s.game, *egg, kind, e)) return s.fail(e);
    return true;
}

bool run_catch(Script& s, const Words& t) {
    int kind = 0, shelf = 0;
    if (!need(t, 3) || !parse_whole(t[1], kind) || !parse_whole(t[2], shelf)) return s.usage();
    std::string e;
    if (!catch_command(s.game, kind, shelf, e)) return s.fail(e);
    // If the catch asked for a change of room, it is carried out before the next line runs.
    s.game.settle_room_change();
    return true;
}

bool run_ad_ready(Script& s, const Words& t) {
    bool v = false;
    if (!need(t, 3) || (t[1] != "interstitial" && t[1] != "rewarded") || !parse_flag(t[2], v))
        return s.usage();
    // The ready flags belong to the scripted ads, so under local ads the line is refused rather
    // than accepted without effect.
    if (s.hp.ads_mode != HeadlessPlatform::AdsMode::scripted)
        return s.fail("ad-ready needs --ads scripted");
    (t[1] == "interstitial" ? s.hp.scripted_ads.interstitial_ready
                            : s.hp.scripted_ads.rewarded_ready) = v;
    return true;
}

bool run_ad(Script& s, const Words& t) {
    bool known = false;
    // need() stands before t[1] in the condition, so a bare "ad" never reads past the end of the
    // words; it leaves known false and gets the usage message.
    for (const char* type : kAdCallbackTypes) known = known || (need(t, 2) && t[1] == type);
    if (!known) return s.usage();
    if (s.hp.ads_mode != HeadlessPlatform::AdsMode::scripted)
        return s.fail("ad needs --ads scripted");
    // Only queued here: the game hears of it when frames run, so a script needs a "frames" line
    // after this one to see the result.
    s.hp.scripted_ads.queue({{"type", t[1]}});
    return true;
}

bool run_network(Script& s, const Words& t) {
    bool v = false;
    if (!need(t, 2) || !parse_flag(t[1], v)) return s.usage();
    s.hp.device.network = v;
    return true;
}

bool run_autoplay(Script& s, const Words& t) {
    bool v = false;
    if (!need(t, 2) || !parse_flag(t[1], v)) return s.usage();
    s.game.autoplay = v;
    return true;
}

bool run_dump(Script& s, const Words& t) {
    if (!need(t, 1)) return s.usage();
    // dump() without an indent writes no line breaks, so a reader can take one line as one whole
    // state.
    s.out << dump_game(s.game, s.hp.audio.take_ops(), s.hp.take_ad_ops()).dump() << "\n";
    // Flushed at once, so that a program driving the script through a pipe gets its answer before
    // it sends the next line.
    s.out.flush();
    return true;
}

// A screenshot that cannot be taken is said and the script goes on.
bool run_screenshot(Script& s, const Words& t) {
    if (!need(t, 2)) return s.usage();
#if EGGFALL_HAVE_SDL
    std::string e;
    // Without an asset folder there is nothing to draw from, so the stored reason is reported
    // instead of trying. Like the other failures here it goes through note(), which leaves the
    // exit code alone.
    if (s.o.asset_dir.empty()) {
        s.note("screenshot failed: " + s.o.asset_problem);
    } else if (!screenshot_game(s.game, s.o.asset_dir, t[1], e,
                                s.o.ads == "scripted" ? nullptr : &s.hp.local_ads)) {
        s.note("screenshot failed: " + e);
    }
#else
    s.note("screenshot is not available in this build");
#endif
    return true;
}

// Writes the save file now, as the game's own saves do, and waits until it is on the disk, so
// that whoever reads the file next finds this save.
bool run_save(Script& s, const Words& t) {
    if (!need(t, 1)) return s.usage();
    save_game(s.game);
    // save_game alone does not promise that the file is written yet; the flush does the waiting.
    save_flush(s.game);
    return true;
}

bool run_quit(Script& s, const Words&) {
    save_flush(s.game);
    // The main loop tests this before it reads again, so later lines stay unread. The line itself
    // succeeds, and the script ends with exit code 0.
    s.quit = true;
    return true;
}

// Every command, in the order the usage text lists them.
const std::vector<Command>& commands() {
    // Built on the first call and constant from then on, so pointers to its rows, such as
    // Script::command, stay valid until the program ends.
    static const std::vector<Command> table = {
        {"frames", "N", "a whole number from 0 to 9223372036854775807", "run N frames", run_frames},
        {"press", "X Y", "two numbers", "a touch goes down at view position (X, Y)", run_touch},
        {"release", "X Y", "two numbers", "a touch is released at (X, Y)", run_touch},
        {"tap", "X Y", "two numbers", "press and release at (X, Y)", run_touch},
        {"back", "", "", "the back key is pressed", run_back},
        {"key", "NAME", "one of " + key_names(),
         "a game key (zone0..zone3, confirm, ...) is pressed", run_key},
        {"set", "NAME VALUE", "", "set the game-state field NAME", run_set},
        {"goto", "ROOM", "", "go to room ROOM as the game itself would", run_goto},
        {"spawn", "KIND X Y [NAME=VALUE ...]", "",
         "create an instance of KIND at (X, Y) and set its fields", run_spawn},
        {"field", "ID NAME VALUE", "", "set field NAME of instance ID", run_field},
        {"attach", "ID KIND", "", "give egg ID an item of KIND (0-24) as the attach rules would",
         run_attach},
        {"catch", "KIND SHELF", "",
         "run the catch of an egg of SHELF (0-3) carrying an item of KIND", run_catch},
        {"ad-ready", "interstitial|rewarded 0|1", "",
         "scripted ads: whether that format reports loaded", run_ad_ready},
        {"ad", "TYPE",
         "a callback type: " + joined(kAdCallbackTypes, [](const char* type) { return type; }),
         "scripted ads: deliver the callback TYPE in the next frame", run_ad},
        {"network", "0|1", "", "whether the device reports a network connection", run_network},
        {"autoplay", "0|1", "", "whether the autoplayer moves the basket", run_autoplay},
        {"dump", "", "", "print the state as one line of JSON", run_dump},
        {"screenshot", "FILE", "", "render the current frame to a PNG file", run_screenshot},
        {"save", "", "", "write the save file now and wait until it is on the disk", run_save},
        {"quit", "", "", "stop here, once every save made is on the disk", run_quit},
    };
    return table;
}

// Compares the whole name, case included, and returns null for an unknown one; the main loop turns
// that into the message that lists the commands.
const Command* find_command(const std::string& name) {
    for (const Command& c : commands())
        if (name == c.name) return &c;
    return nullptr;
}

std::string command_names() {
    return joined(commands(), [](const Command& c) { return c.name; });
}

}  // namespace

// Keeps the order of commands(), which script_command_help relies on when it pairs the two by
// index.
std::vector<std::string> script_command_synopses() {
    std::vector<std::string> out;
    for (const Command& c : commands())
        out.push_back(*c.args ? std::string(c.name) + " " + c.args : std::string(c.name));
    return out;
}

std::string script_command_help() {
    std::string text =
        "Headless script commands (--script), one a line; blank lines and lines starting\n"
        "with # are skipped. docs/automation.md tells each in full.\n";
    // The longest synopsis sets the column. "ad-ready interstitial|rewarded 0|1" has 34
    // characters, so "quit" is followed by 34 + 2 - 4 = 32 spaces and the descriptions line up.
    size_t width = 0;
    for (const std::string& synopsis : script_command_synopses())
        width = std::max(width, synopsis.size());
    const std::vector<std::string> synopses = script_command_synopses();
    for (size_t i = 0; i < synopses.size(); ++i)
        text += "  " + synopses[i] + std::string(width + 2 - synopses[i].size(), ' ') +
                commands()[i].does + "\n";
    return text;
}

int run_headless(const AppOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
    // A given seed makes a run repeatable; without one the clock supplies a number that differs
    // from run to run.
    const std::uint64_t seed =
        o.seed ? *o.seed
               : static_cast<std::uint64_t>(
                     std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string save_dir = o.save_dir.empty() ? default_user_data_folder() : o.save_dir;
    // Created before the session, and so destroyed after it: the game uses this platform for as
    // long as it lives.
    HeadlessPlatform hp(save_dir, seed,
                        o.ads == "scripted" ? HeadlessPlatform::AdsMode::scripted
                                            : HeadlessPlatform::AdsMode::local);
    // One game at a time in a save folder: a second one would write over the first one's
    // progress.
    if (hp.storage.folder_lock() == FolderLock::State::taken) {
        err << hp.storage.taken_message() << "\n";
        err.flush();
        return kExitFolderInUse;
    }
    // Set before the session starts, so the game sees the right system from its first moment.
    hp.device.os_type = os_from(o.os);
    // GameSession::start would only log an unknown room and stay where it is. Checked here, it
    // ends the run with exit code 2 before a script can play on in the wrong room.
    if (!o.room.empty() && !find_room(o.room)) {
        err << "--room: there is no room called " << o.room << "\n";
        return 2;
    }
    // Left empty when no skill was given, and then the session provides no AutoplaySkill to the
    // game.
    std::optional<SkillSetting> skill;
    if (o.autoplay_skill_given)
        skill = SkillSetting{o.autoplay_reaction, o.autoplay_wrong, autoplay_skill_seed(seed)};
    GameSession session(o.autoplay, o.room, skill);
    session.start(hp.platform(), o.display_width, o.display_height);
    // The session has a game only after start(), so this must not move above it.
    Game& game = *session.game();
    // A lock that cannot be had is no reason to stop, unlike one that is taken: the game runs on
    // and the log says what protection is missing.
    if (hp.storage.folder_lock() == FolderLock::State::unavailable)
        game.log("save folder " + save_dir + ": " + hp.storage.lock_problem() +
                 "; a second game started on it would not be stopped");
    // However the script ends, what was saved is on the disk before the program ends.
    struct FlushAtEnd {
        Game& game;
        // Runs on each return below, the one for a refused line included. The object is declared
        // after the session, so it is destroyed first, while the game still exists.
        ~FlushAtEnd() { save_flush(game); }
    } flush_at_end{game};

    Script s(o, hp, game, out, err);
    std::string line;
    // The end of the device and "quit" are tested before getline, so that no further line is taken
    // from the input, or waited for on standard input, once the script is over.
    while (!hp.device.ended && !s.quit && std::getline(in, line)) {
        // Counts blank lines and comments too, so that the number in a message matches the script
        // file.
        ++s.lineno;
        const Words t = split(line);
        // split() never gives an empty word, so the first character can be read as soon as there
        // is a word. Blanks before the # do no harm, since they are already gone.
        if (t.empty() || t[0][0] == '#') continue;
        s.command = find_command(t[0]);
        const bool ran =
            s.command ? s.command->run(s, t)
                      : s.fail("unknown command " + t[0] + "; the commands are " + command_names());
        if (ran) continue;
        // The first refused line ends the script with exit code 2; what earlier lines did to the
        // game stands.
        err << "line " << s.lineno << ": " << s.error << "\n";
        err.flush();
        return 2;
    }
    return 0;
}

int run_headless(const AppOptions& o) {
    // A script named "-" is read from standard input, which lets another program send commands one
    // at a time.
    if (o.script == "-") return run_headless(o, std::cin, std::cout, std::cerr);
    std::ifstream file(o.script);
    if (!file) {
        std::cerr << "cannot open the script " << o.script << "\n";
        return 2;
    }
    return run_headless(o, file, std::cout, std::cerr);
}

}  // namespace eggfall
