// The save file: eight whole numbers in section "main" of Save.sav.
// Writing goes through Storage::write_atomic (a new file beside the old one, renamed over it),
// so a crash or a kill mid-save leaves either the old save or the new one, never none.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "meta/save_file.hpp"
#include "meta/save_repair.hpp"

namespace eggfall {

namespace {

constexpr const char* kSaveFile = "Save.sav";
constexpr const char* kSection = "main";
const char* const kKeys[] = {"coins", "life",   "CurrentLevel", "music",
                             "sound", "review", "startlevel",   "endlevel"};

bool same_name(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n\f\v");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(b, e - b + 1);
}

// Text from the file as a log line may show it: bytes that are not printable become \xNN,
// and a long value is cut.
std::string shown(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 40)) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (s.size() > 40) out += "...";
    return out;
}

// One value as the file holds it: the text after '=', without an end-of-line comment,
// surrounding blanks and quotes.
std::string bare_value(const std::string& raw) {
    std::string v = raw;
    const char q = v.empty() ? 0 : v.front();
    if (q == '"' || q == '\'') {
        const auto close = v.find(q, 1);
        if (close != std::string::npos) return trim(v.substr(1, close - 1));
    }
    const auto comment = v.find_first_of(";#");
    if (comment != std::string::npos) v = v.substr(0, comment);
    v = trim(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = trim(v.substr(1, v.size() - 2));
    return v;
}

struct Whole {
    long long value = 0;
    bool fraction = false;  // the text held a fraction, dropped toward zero
};

// A whole number written the ways INI writers write one: 14, +14, -3, 14.000000, 1.4e1.
// Beyond the range of long long it saturates; the caller clamps it to its key's range
// anyway. Nothing for text that is not a number at all.
std::optional<Whole> parse_whole(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-') ++first;
    if (first == last || !std::isdigit(static_cast<unsigned char>(*first))) return std::nullopt;
    unsigned long long u = 0;
    auto [ptr, ec] = std::from_chars(first, last, u);
    if (ptr == last) {
        if (ec == std::errc::result_out_of_range || u > static_cast<unsigned long long>(LLONG_MAX))
            return Whole{negative ? LLONG_MIN : LLONG_MAX, false};
        return Whole{negative ? -static_cast<long long>(u) : static_cast<long long>(u), false};
    }
    // Not all digits: a decimal or an exponent form, read as a double.
    // strtod rather than from_chars, whose floating-point form the browser build's library
    // lacks; only the plain decimal and exponent forms are let through to it (no hex, no
    // "inf"), and the game never changes the C locale, so the decimal point is '.'.
    const std::string digits(first, last);
    if (digits.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(digits.c_str(), &end);
    const bool out_of_range = errno == ERANGE;
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    // Beyond what a double holds (1e400, 1e-400); the sign of the exponent tells which way it
    // went.
    bool tiny = false;
    if (out_of_range) {
        const auto e = text.find_first_of("eE");
        tiny = e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-';
        d = tiny ? 0.0 : HUGE_VAL;
    } else if (!std::isfinite(d)) {
        return std::nullopt;
    }
    if (negative) d = -d;
    const double t = std::trunc(d);
    Whole w;
    w.fraction = tiny || t != d;
    // Converted only inside the range of long long; outside it saturates.
    if (t >= 9.2e18) w.value = LLONG_MAX;
    else if (t <= -9.2e18) w.value = LLONG_MIN;
    else w.value = static_cast<long long>(t);
    return w;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// The INI text as entries of section "main" (names matched without regard to case), with
// what was passed over. Read line by line, so that damage in one line costs only that line.
struct ParsedIni {
    // Every value each known key was given, in file order.
    std::map<std::string, std::vector<std::string>> values;
    std::vector<std::string> unknown_keys;    // in "main"
    std::vector<std::string> other_sections;  // with the number of their entries
    int outside_sections = 0;                 // entries before any section
    int unreadable_lines = 0;
};

ParsedIni parse_ini(const std::string& text) {
    ParsedIni out;
    std::map<std::string, int> other;  // section name -> entries
    std::vector<std::string> other_order;
    enum class Where { none, main, other } where = Where::none;
    std::string other_name;
    size_t pos = 0;
    // A byte-order mark at the start is part of no line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            const std::string name =
                close == std::string::npos ? "" : trim(line.substr(1, close - 1));
            if (close == std::string::npos || name.empty()) {
                ++out.unreadable_lines;
                continue;
            }
            if (same_name(name, kSection)) {
                where = Where::main;
            } else {
                where = Where::other;
                other_name = name;
                if (!other.count(name)) other_order.push_back(name);
                other[name] += 0;
            }
            continue;
        }
        const auto eq = line.find('=');
        const std::string key = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        if (key.empty()) {
            ++out.unreadable_lines;
            continue;
        }
        if (where == Where::none) {
            ++out.outside_sections;
        } else if (where == Where::other) {
            ++other[other_name];
        } else {
            const char* known = nullptr;
            for (const char* k : kKeys)
                if (same_name(key, k)) known = k;
            if (known) out.values[known].push_back(trim(line.substr(eq + 1)));
            else out.unknown_keys.push_back(shown(key));
        }
    }
    for (const auto& name : other_order)
        out.other_sections.push_back("[" + shown(name) + "] with " + std::to_string(other[name]) +
                                     (other[name] == 1 ? " entry" : " entries"));
    return out;
}

}  // namespace

SaveRead read_save_text(const std::string& text) {
    SaveRead out;
    SaveValues& v = out.values;
    std::vector<std::string>& notes = out.repairs;

    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        notes.push_back("the file is empty, every value took its default");
        return out;
    }
    const ParsedIni ini = parse_ini(text);

    // What the file holds besides the eight keys is ignored; it goes at the next save.
    if (!ini.unknown_keys.empty())
        notes.push_back("unknown keys in [main] ignored: " + joined(ini.unknown_keys));
    if (!ini.other_sections.empty())
        notes.push_back("other sections ignored: " + joined(ini.other_sections));
    if (ini.outside_sections > 0)
        notes.push_back(std::to_string(ini.outside_sections) +
                        " entries before any section ignored");
    if (ini.unreadable_lines > 0)
        notes.push_back(std::to_string(ini.unreadable_lines) +
                        (ini.unreadable_lines == 1 ? " line that is" : " lines that are") +
                        " neither a section nor an entry ignored");

    std::vector<std::string> missing;
    // Reads one key; a missing or non-numeric value keeps the default. A key given more than
    // once takes the last of its values that is a number.
    auto get = [&](const char* key, int dflt) -> std::optional<long long> {
        const auto it = ini.values.find(key);
        if (it == ini.values.end()) {
            missing.push_back(key);
            return std::nullopt;
        }
        const std::vector<std::string>& all = it->second;
        std::optional<Whole> n;
        size_t used = all.size();
        for (size_t i = all.size(); i-- > 0 && !n;)
            if ((n = parse_whole(bare_value(all[i])))) used = i;
        if (all.size() > 1)
            notes.push_back(std::string(key) + " is given " + std::to_string(all.size()) +
                            " times, took " +
                            (n ? "'" + shown(all[used]) + "'" : std::string("none")));
        if (!n) {
            notes.push_back(std::string(key) + " '" + shown(all.back()) +
                            "' is not a number, took " + std::to_string(dflt));
            return std::nullopt;
        }
        if (n->fraction)
            notes.push_back(std::string(key) + " '" + shown(all[used]) +
                            "' is not a whole number, took " + std::to_string(n->value));
        return n->value;
    };
    // The value as the file holds it, for a log line about its range.
    auto as_written = [&](const char* key) {
        const auto it = ini.values.find(key);
        for (size_t i = it->second.size(); i-- > 0;) {
            const std::string b = bare_value(it->second[i]);
            if (parse_whole(b)) return shown(b);
        }
        return std::string("?");
    };
    // Counts: below 0 becomes 0; absurdly large counts are capped so sums stay in range.
    auto count = [&](const char* key, int dflt, int& dst) {
        auto n = get(key, dflt);
        if (!n) return;
        const long long c = std::clamp<long long>(*n, 0, kMaxCount);
        if (c != *n)
            notes.push_back(std::string(key) + " " + as_written(key) + " out of range, took " +
                            std::to_string(c));
        dst = static_cast<int>(c);
    };
    auto flag = [&](const char* key, int& dst) {
        auto n = get(key, dst);
        if (!n) return;
        const long long c = std::clamp<long long>(*n, 0, 1);
        if (c != *n)
            notes.push_back(std::string(key) + " " + as_written(key) + " is not 0 or 1, took " +
                            std::to_string(c));
        dst = static_cast<int>(c);
    };
    auto level = [&](const char* key, int dflt, int& dst) {
        auto n = get(key, dflt);
        if (!n) return;
        const long long c = std::clamp<long long>(*n, 1, kLastLevel);
        if (c != *n)
            notes.push_back(std::string(key) + " " + as_written(key) + " out of range, took " +
                            std::to_string(c));
        dst = static_cast<int>(c);
    };

    const SaveValues defaults;
    count("coins", defaults.coins, v.coins);
    count("life", defaults.lives, v.lives);
    level("CurrentLevel", defaults.level, v.level);
    flag("music", v.music_off);
    flag("sound", v.sound_off);
    // A stored flag kept as it is; only junk is replaced.
    if (auto n = get("review", defaults.review_done))
        v.review_done = static_cast<int>(std::clamp<long long>(*n, INT_MIN, INT_MAX));
    long long start = v.group_first;
    long long end = v.group_last;
    std::string start_text = std::to_string(start), end_text = std::to_string(end);
    if (auto n = get("startlevel", defaults.group_first))
        start = *n, start_text = as_written("startlevel");
    if (auto n = get("endlevel", defaults.group_last)) end = *n, end_text = as_written("endlevel");

    // The group is the six levels that hold the current level; nothing else can be trusted.
    const int group_start = ((v.level - 1) / 6) * 6 + 1;
    v.group_first = group_start;
    v.group_last = group_start + 5;
    if (start != group_start || end != group_start + 5)
        notes.push_back("group " + start_text + "-" + end_text + " does not hold level " +
                        std::to_string(v.level) + ", took " + std::to_string(v.group_first) + "-" +
                        std::to_string(v.group_last));

    if (!missing.empty()) notes.push_back("missing " + joined(missing) + " took the default");
    return out;
}

std::string write_save_text(const SaveValues& v) {
    CSimpleIniA ini;
    ini.SetUnicode(false);
    const long values[] = {v.coins,     v.lives,       v.level,       v.music_off,
                           v.sound_off, v.review_done, v.group_first, v.group_last};
    for (size_t i = 0; i < std::size(kKeys); ++i) ini.SetLongValue(kSection, kKeys[i], values[i]);
    std::string text;
    ini.Save(text);
    return text;
}

SaveValues save_values_of(const GameState& gs) { return static_cast<const SavedState&>(gs); }

void apply_save_values(GameState& gs, const SaveValues& v) { static_cast<SavedState&>(gs) = v; }

void load_game(Game& game) {
    SaveFileStatus* status = game.service<SaveFileStatus>();
    if (const std::string p = game.storage.problem(); !p.empty())
        game.log("save file: " + p + "; progress cannot be saved");
    if (!game.storage.exists(kSaveFile)) return;
    const std::optional<std::string> text = game.storage.read(kSaveFile);
    if (!text) {
        // The file holds the player's progress as far as anyone knows: never write the
        // defaults over it. It may be readable at the next start.
        if (status) status->keep_file = true;
        std::string why = game.storage.last_error();
        if (why.empty()) why = "reading Save.sav failed";
        game.log("save file: " + why +
                 "; playing from the defaults, and the file is kept as it "
                 "is: nothing is saved this run");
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

void save_game(Game& game) {
    if (SaveFileStatus* status = game.service<SaveFileStatus>(); status && status->keep_file) {
        if (!status->told)
            game.log(
                "save file: not saved: Save.sav could not be read at start-up and is kept "
                "as it is");
        status->told = true;
        return;
    }
    const std::string text = write_save_text(save_values_of(game.state));
    if (!game.storage.write_atomic(kSaveFile, text)) {
        std::string why = game.storage.last_error();
        if (why.empty()) why = "writing Save.sav failed";
        game.log("save file: " + why + "; the previous save stays");
    }
}

}  // namespace eggfall
