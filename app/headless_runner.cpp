#include "app/headless_runner.hpp"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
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

std::vector<std::string> split(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> out;
    std::string t;
    while (ss >> t) out.push_back(t);
    return out;
}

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
    if (!parse_number(text, v) || v < -1e9 || v > 1e9 || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}

bool parse_flag(const std::string& text, bool& out) {
    if (text == "0") return out = false, true;
    if (text == "1") return out = true, true;
    return false;
}

OsType os_from(const std::string& os) {
    if (os == "android") return OsType::android;
    if (os == "ios") return OsType::ios;
    return OsType::other;
}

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

}  // namespace

int run_headless(const AppOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::uint64_t seed =
        o.seed ? *o.seed
               : static_cast<std::uint64_t>(
                     std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string save_dir = o.save_dir.empty() ? default_user_data_folder() : o.save_dir;
    HeadlessPlatform hp(save_dir, seed,
                        o.ads == "scripted" ? HeadlessPlatform::AdsMode::scripted
                                            : HeadlessPlatform::AdsMode::local);
    hp.device.os_type = os_from(o.os);
    if (!o.room.empty() && !find_room(o.room)) {
        err << "--room: there is no room called " << o.room << "\n";
        return 2;
    }
    std::optional<SkillSetting> skill;
    if (o.autoplay_skill_given)
        skill = SkillSetting{o.autoplay_reaction, o.autoplay_wrong, autoplay_skill_seed(seed)};
    GameSession session(o.autoplay, o.room, skill);
    session.start(hp.platform(), o.display_width, o.display_height);
    Game& game = *session.game();

    InputFrame pending;
    std::string line;
    long long lineno = 0;
    auto fail = [&](const std::string& msg) {
        err << "line " << lineno << ": " << msg << "\n";
        err.flush();
        return 2;
    };

    while (!hp.device.ended && std::getline(in, line)) {
        ++lineno;
        const auto t = split(line);
        if (t.empty() || t[0][0] == '#') continue;
        const std::string& cmd = t[0];
        auto need = [&](size_t n) { return t.size() == n; };

        if (cmd == "frames") {
            long long n = 0;
            if (!need(2) || !parse_count(t[1], n))
                return fail("frames takes one whole number from 0 to 9223372036854775807");
            for (long long i = 0; i < n && !hp.device.ended; ++i) {
                game.step(pending);
                pending = InputFrame{};
                hp.tick();
            }
        } else if (cmd == "press" || cmd == "release" || cmd == "tap") {
            double x = 0, y = 0;
            std::string e;
            if (!need(3)) return fail(cmd + " takes two numbers: X Y");
            if (!parse_outside_number(t[1], x, e) || !parse_outside_number(t[2], y, e))
                return fail(cmd + " takes two numbers: X Y; " + e);
            if (cmd != "release") pending.presses.push_back({x, y});
            if (cmd != "press") pending.releases.push_back({x, y});
        } else if (cmd == "back") {
            if (!need(1)) return fail("back takes nothing");
            pending.back = true;
        } else if (cmd == "key") {
            static const std::pair<const char*, GameKey> keys[] = {{"zone0", GameKey::zone0},
                                                                   {"zone1", GameKey::zone1},
                                                                   {"zone2", GameKey::zone2},
                                                                   {"zone3", GameKey::zone3},
                                                                   {"autoplay", GameKey::autoplay},
                                                                   {"confirm", GameKey::confirm},
                                                                   {"cancel", GameKey::cancel},
                                                                   {"pause", GameKey::pause},
                                                                   {"up", GameKey::up},
                                                                   {"down", GameKey::down},
                                                                   {"left", GameKey::left},
                                                                   {"right", GameKey::right}};
            bool found = false;
            for (const auto& [name, key] : keys) {
                if (need(2) && t[1] == name) pending.keys.push_back(key), found = true;
            }
            if (!found)
                return fail(
                    "key takes one of zone0, zone1, zone2, zone3, autoplay, confirm, "
                    "cancel, pause, up, down, left, right");
        } else if (cmd == "set") {
            std::string e;
            if (!need(3)) return fail("set takes NAME VALUE");
            if (!set_global(game.state, t[1], t[2], e)) return fail(e);
        } else if (cmd == "goto") {
            if (!need(2)) return fail("goto takes a room name");
            if (!find_room(t[1])) return fail("there is no room called " + t[1]);
            game.world.goto_room(t[1]);
            game.settle_room_change();
        } else if (cmd == "spawn") {
            double x = 0, y = 0;
            std::string e;
            if (t.size() < 4) return fail("spawn takes KIND X Y [NAME=VALUE ...]");
            if (!parse_outside_number(t[2], x, e) || !parse_outside_number(t[3], y, e))
                return fail("spawn takes KIND X Y [NAME=VALUE ...]; " + e);
            if (!find_kind(t[1])) return fail("there is no object kind called " + t[1]);
            // Check every setting before creating anything, so a bad line changes nothing.
            std::vector<std::pair<std::string, std::string>> settings;
            for (size_t i = 4; i < t.size(); ++i) {
                const auto eq = t[i].find('=');
                if (eq == std::string::npos || eq == 0)
                    return fail("spawn settings are NAME=VALUE, got " + t[i]);
                double v = 0;
                if (!parse_outside_number(t[i].substr(eq + 1), v, e)) return fail(e);
                settings.emplace_back(t[i].substr(0, eq), t[i].substr(eq + 1));
            }
            Instance* inst = game.world.create_by_name(t[1], x, y);
            if (!inst) return fail("could not create " + t[1]);
            for (const auto& [name, value] : settings) {
                std::string e;
                if (!set_instance_field(*inst, name, value, e)) return fail(e);
            }
            game.settle_room_change();
        } else if (cmd == "field") {
            double id = 0;
            if (!need(4) || !parse_number(t[1], id)) return fail("field takes ID NAME VALUE");
            const std::optional<InstanceId> n = whole_number<InstanceId>(id);
            Instance* inst = n ? game.world.find_any(*n) : nullptr;
            if (!inst) return fail("there is no instance with id " + t[1]);
            std::string e;
            if (!set_instance_field(*inst, t[2], t[3], e)) return fail(e);
        } else if (cmd == "attach") {
            double id = 0;
            int kind = 0;
            if (!need(3) || !parse_number(t[1], id) || !parse_whole(t[2], kind))
                return fail("attach takes ID KIND");
            auto* egg = game.world.find<Egg>(static_cast<InstanceId>(id));
            if (!egg || id != static_cast<double>(static_cast<InstanceId>(id)))
                return fail("there is no active egg with id " + t[1]);
            std::string e;
            if (!attach_command(game, *egg, kind, e)) return fail(e);
        } else if (cmd == "catch") {
            int kind = 0, shelf = 0;
            if (!need(3) || !parse_whole(t[1], kind) || !parse_whole(t[2], shelf))
                return fail("catch takes KIND SHELF");
            std::string e;
            if (!catch_command(game, kind, shelf, e)) return fail(e);
            game.settle_room_change();
        } else if (cmd == "ad-ready") {
            bool v = false;
            if (!need(3) || (t[1] != "interstitial" && t[1] != "rewarded") || !parse_flag(t[2], v))
                return fail("ad-ready takes interstitial|rewarded 0|1");
            if (hp.ads_mode != HeadlessPlatform::AdsMode::scripted)
                return fail("ad-ready needs --ads scripted");
            (t[1] == "interstitial" ? hp.scripted_ads.interstitial_ready
                                    : hp.scripted_ads.rewarded_ready) = v;
        } else if (cmd == "ad") {
            bool known = false;
            for (const char* type : kAdCallbackTypes) known = known || (need(2) && t[1] == type);
            if (!known)
                return fail("ad takes a callback type such as initialised or reward_earned");
            if (hp.ads_mode != HeadlessPlatform::AdsMode::scripted)
                return fail("ad needs --ads scripted");
            hp.scripted_ads.queue({{"type", t[1]}});
        } else if (cmd == "network") {
            bool v = false;
            if (!need(2) || !parse_flag(t[1], v)) return fail("network takes 0 or 1");
            hp.device.network = v;
        } else if (cmd == "autoplay") {
            bool v = false;
            if (!need(2) || !parse_flag(t[1], v)) return fail("autoplay takes 0 or 1");
            game.autoplay = v;
        } else if (cmd == "dump") {
            if (!need(1)) return fail("dump takes nothing");
            out << dump_game(game, hp.audio.take_ops(), hp.take_ad_ops()).dump() << "\n";
            out.flush();
        } else if (cmd == "screenshot") {
            if (!need(2)) return fail("screenshot takes a file name");
#if EGGFALL_HAVE_SDL
            std::string e;
            if (o.asset_dir.empty()) {
                err << "line " << lineno << ": screenshot failed: " << o.asset_problem << "\n";
            } else if (!screenshot_game(game, o.asset_dir, t[1], e,
                                        o.ads == "scripted" ? nullptr : &hp.local_ads)) {
                err << "line " << lineno << ": screenshot failed: " << e << "\n";
            }
#else
            err << "line " << lineno << ": screenshot is not available in this build\n";
#endif
        } else if (cmd == "save") {
            // Writes the save file now, as the game's own saves do.
            if (!need(1)) return fail("save takes nothing");
            save_game(game);
        } else if (cmd == "quit") {
            break;
        } else {
            return fail("unknown command " + cmd);
        }
    }
    return 0;
}

int run_headless(const AppOptions& o) {
    if (o.script == "-") return run_headless(o, std::cin, std::cout, std::cerr);
    std::ifstream file(o.script);
    if (!file) {
        std::cerr << "cannot open the script " << o.script << "\n";
        return 2;
    }
    return run_headless(o, file, std::cout, std::cerr);
}

}  // namespace eggfall
