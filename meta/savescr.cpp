// The save file: eight whole numbers in section "main" of Save.sav.
// Writing goes through Storage::write_atomic (a new file beside the old one, renamed over it),
// so a crash or a kill mid-save leaves either the old save or the new one, never none.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "meta/savescr.hpp"
#include "meta/save_repair.hpp"

namespace eggfall {

namespace {

constexpr const char* kSaveFile = "Save.sav";
constexpr const char* kSection = "main";
const char* const kKeys[] = {"coins", "life", "CurrentLevel", "music",
                             "sound", "review", "startlevel", "endlevel"};

// A whole number, or nothing for text that is not one (junk, fractions, empty).
std::optional<long long> parse_whole(const char* text) {
    if (!text) return std::nullopt;
    std::string s(text);
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    const auto e = s.find_last_not_of(" \t\r\n");
    s = s.substr(b, e - b + 1);
    const char* first = s.data();
    if (*first == '+') ++first;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (ptr != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return s[0] == '-' ? LLONG_MIN : LLONG_MAX;
    if (ec != std::errc()) return std::nullopt;
    return v;
}

}  // namespace

SaveRead read_save_text(const std::string& text) {
    SaveRead out;
    SaveValues& v = out.values;
    std::vector<std::string>& notes = out.repairs;

    CSimpleIniA ini;
    ini.SetUnicode(false);
    ini.SetMultiKey(false);
    const bool binary = text.find('\0') != std::string::npos;
    if (binary || ini.LoadData(text) < 0) {
        notes.push_back("the file is not readable text, every value took its default");
        return out;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        notes.push_back("the file is empty, every value took its default");
        return out;
    }

    // Other sections and keys are ignored; they go at the next save.
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    int extra = 0;
    for (const auto& s : sections)
        if (std::string(s.pItem) != kSection) ++extra;
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(kSection, keys);
    const std::set<std::string> known(std::begin(kKeys), std::end(kKeys));
    for (const auto& k : keys)
        if (!known.count(k.pItem)) ++extra;
    if (extra > 0) notes.push_back(std::to_string(extra) + " unknown entries ignored");

    std::vector<std::string> missing;
    // Reads one key; a missing or non-numeric value keeps the default.
    auto get = [&](const char* key, int dflt) -> std::optional<long long> {
        const char* raw = ini.GetValue(kSection, key, nullptr);
        if (!raw) {
            missing.push_back(key);
            return std::nullopt;
        }
        auto n = parse_whole(raw);
        if (!n) notes.push_back(std::string(key) + " '" + raw + "' is not a whole number, took " +
                                std::to_string(dflt));
        return n;
    };
    // Counts: below 0 becomes 0; absurdly large counts are capped so sums stay in range.
    auto count = [&](const char* key, int dflt, int& dst) {
        auto n = get(key, dflt);
        if (!n) return;
        const long long c = std::clamp<long long>(*n, 0, kMaxCount);
        if (c != *n)
            notes.push_back(std::string(key) + " " + std::to_string(*n) + " out of range, took " +
                            std::to_string(c));
        dst = static_cast<int>(c);
    };
    auto flag = [&](const char* key, int& dst) {
        auto n = get(key, dst);
        if (!n) return;
        const long long c = std::clamp<long long>(*n, 0, 1);
        if (c != *n)
            notes.push_back(std::string(key) + " " + std::to_string(*n) + " is not 0 or 1, took " +
                            std::to_string(c));
        dst = static_cast<int>(c);
    };
    auto level = [&](const char* key, int dflt, int& dst) {
        auto n = get(key, dflt);
        if (!n) return;
        const long long c = std::clamp<long long>(*n, 1, kLastLevel);
        if (c != *n)
            notes.push_back(std::string(key) + " " + std::to_string(*n) + " out of range, took " +
                            std::to_string(c));
        dst = static_cast<int>(c);
    };

    const SaveValues defaults;
    count("coins", defaults.coins, v.coins);
    count("life", defaults.life, v.life);
    level("CurrentLevel", defaults.levelpro, v.levelpro);
    flag("music", v.nomusic);
    flag("sound", v.nosound);
    // A stored flag kept as it is; only junk is replaced.
    if (auto n = get("review", defaults.donereview)) v.donereview = static_cast<int>(std::clamp<long long>(*n, INT_MIN, INT_MAX));
    int start = v.startlevel;
    int end = v.endlevel;
    if (auto n = get("startlevel", defaults.startlevel)) start = static_cast<int>(std::clamp<long long>(*n, INT_MIN, INT_MAX));
    if (auto n = get("endlevel", defaults.endlevel)) end = static_cast<int>(std::clamp<long long>(*n, INT_MIN, INT_MAX));

    // The group is the six levels that hold the current level; nothing else can be trusted.
    const int group_start = ((v.levelpro - 1) / 6) * 6 + 1;
    v.startlevel = group_start;
    v.endlevel = group_start + 5;
    if (start != group_start || end != group_start + 5)
        notes.push_back("group " + std::to_string(start) + "-" + std::to_string(end) +
                        " does not hold level " + std::to_string(v.levelpro) + ", took " +
                        std::to_string(v.startlevel) + "-" + std::to_string(v.endlevel));

    if (!missing.empty()) {
        std::string m;
        for (const auto& k : missing) m += (m.empty() ? "" : ", ") + k;
        notes.push_back("missing " + m + " took the default");
    }
    return out;
}

std::string write_save_text(const SaveValues& v) {
    CSimpleIniA ini;
    ini.SetUnicode(false);
    const long values[] = {v.coins,     v.life,       v.levelpro,  v.nomusic,
                           v.nosound,   v.donereview, v.startlevel, v.endlevel};
    for (size_t i = 0; i < std::size(kKeys); ++i) ini.SetLongValue(kSection, kKeys[i], values[i]);
    std::string text;
    ini.Save(text);
    return text;
}

SaveValues save_values_of(const GameState& gs) { return static_cast<const SavedState&>(gs); }

void apply_save_values(GameState& gs, const SaveValues& v) { static_cast<SavedState&>(gs) = v; }

void loadscr(Game& game) {
    if (!game.storage.exists(kSaveFile)) return;
    const std::optional<std::string> text = game.storage.read(kSaveFile);
    if (!text) {
        // Keep the defaults in play but leave the file alone: it may become readable again.
        game.log("save file: Save.sav could not be read, playing from the defaults");
        return;
    }
    const SaveRead r = read_save_text(*text);
    apply_save_values(game.state, r.values);
    if (!r.repairs.empty()) {
        std::string line = "save file repaired:";
        for (size_t i = 0; i < r.repairs.size(); ++i) line += (i ? "; " : " ") + r.repairs[i];
        game.log(line);
    }
}

void savescr(Game& game) {
    const std::string text = write_save_text(save_values_of(game.state));
    if (!game.storage.write_atomic(kSaveFile, text))
        game.log("save file: writing Save.sav failed, the previous save stays");
}

}  // namespace eggfall
