// The save file: eight whole numbers in section "main" of Save.sav, and beside it the game's
// own copy of the last save that was written whole, Save.sav.last-good.
// A save is formatted on the stack and handed to the storage, which writes it off the game's
// thread (Storage::write_soon): each file is replaced as a whole (a new file beside the old
// one, renamed over it), so a crash or a kill mid-save leaves the old save or the new one.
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
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "meta/save_file.hpp"
#include "meta/save_repair.hpp"

namespace eggfall {

namespace {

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
    // At most this many characters of the line, codes included, so that junk never makes a
    // long log line.
    constexpr size_t kShown = 40;
    std::string out;
    size_t used = 0;
    for (; used < s.size(); ++used) {
        const auto c = static_cast<unsigned char>(s[used]);
        const bool plain = c >= 0x20 && c < 0x7f;
        if (out.size() + (plain ? 1 : 4) > kShown) break;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (used < s.size()) out += "...";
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

// A list for a log line: the first few, then how many more.
constexpr size_t kListed = 5;
std::string joined(const std::vector<std::string>& parts, size_t total) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    if (total > parts.size()) out += " and " + std::to_string(total - parts.size()) + " more";
    return out;
}
std::string joined(const std::vector<std::string>& parts) { return joined(parts, parts.size()); }

// Line breaks: a newline, a carriage return alone (old Mac files) or with a newline, and the
// vertical tab and form feed, which a newline becomes when one bit of it flips. Any of them
// ends a line, so that such damage never joins two entries.
constexpr const char* kLineBreaks = "\n\r\v\f";

// The INI text as entries of section "main" (names matched without regard to case), with
// what was passed over. Read line by line, so that damage in one line costs only that line.
struct ParsedIni {
    // Every value each known key was given, in file order.
    std::map<std::string, std::vector<std::string>> values;
    std::vector<std::string> unknown_keys;  // in "main", the first few
    size_t unknown_count = 0;
    std::vector<std::string> other_sections;  // with the number of their entries, the first few
    size_t other_count = 0;
    int outside_sections = 0;  // entries before any section
    int unreadable_lines = 0;
};

ParsedIni parse_ini(std::string_view text) {
    ParsedIni out;
    std::map<std::string, int> other;  // section name -> entries
    std::vector<std::string> other_order;
    enum class Where { none, main, other } where = Where::none;
    std::string other_name;
    size_t pos = 0;
    // A byte-order mark at the start is part of no line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        size_t nl = text.find_first_of(kLineBreaks, pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = trim(std::string(text.substr(pos, nl - pos)));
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
            if (known) {
                out.values[known].push_back(trim(line.substr(eq + 1)));
            } else if (out.unknown_count++ < kListed) {
                out.unknown_keys.push_back(shown(key));
            }
        }
    }
    out.other_count = other_order.size();
    for (size_t i = 0; i < other_order.size() && i < kListed; ++i) {
        const std::string& name = other_order[i];
        out.other_sections.push_back("[" + shown(name) + "] with " + std::to_string(other[name]) +
                                     (other[name] == 1 ? " entry" : " entries"));
    }
    return out;
}

// A file saved as UTF-16, as some editors do, starts with its byte order mark. Its characters
// are read one byte each: a save holds nothing but ASCII, and anything else becomes '?'.
std::optional<std::string> from_utf16(std::string_view text, bool& little) {
    if (text.size() < 2) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(text[0]), b1 = static_cast<unsigned char>(text[1]);
    if (!((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))) return std::nullopt;
    little = b0 == 0xFF;
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(text[little ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(text[little ? i + 1 : i]);
        const unsigned unit = lo | (hi << 8);
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return out;
}

}  // namespace

SaveRead read_save_text(std::string_view file_text, const SaveValues* last_good) {
    SaveRead out;
    SaveValues& v = out.values;
    std::vector<std::string>& notes = out.repairs;
    const std::string from_copy = " from the last good copy";

    bool little = false;
    const std::optional<std::string> utf16 = from_utf16(file_text, little);
    const std::string_view text = utf16 ? std::string_view(*utf16) : file_text;
    if (utf16)
        notes.push_back(std::string("the file is UTF-16 text (") + (little ? "little" : "big") +
                        "-endian), read as such");

    if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
        if (last_good) {
            v = *last_good;
            notes.push_back("the file is empty, every value came" + from_copy);
        } else {
            notes.push_back("the file is empty, every value took its default");
        }
        return out;
    }
    const ParsedIni ini = parse_ini(text);

    // What the file holds besides the eight keys is ignored; it goes at the next save.
    if (ini.unknown_count > 0)
        notes.push_back("unknown keys in [main] ignored: " +
                        joined(ini.unknown_keys, ini.unknown_count));
    if (ini.other_count > 0)
        notes.push_back("other sections ignored: " + joined(ini.other_sections, ini.other_count));
    if (ini.outside_sections > 0)
        notes.push_back(std::to_string(ini.outside_sections) +
                        " entries before any section ignored");
    if (ini.unreadable_lines > 0)
        notes.push_back(std::to_string(ini.unreadable_lines) +
                        (ini.unreadable_lines == 1 ? " line that is" : " lines that are") +
                        " neither a section nor an entry ignored");

    std::vector<std::string> missing, missing_from_copy;
    // The last of a key's values that is a number, and how it is written; the note about a key
    // given more than once. Nothing when the key is missing or none of its values is a number
    // (`shown_junk` then holds the last one, and `present` says whether there was one).
    struct Found {
        bool present = false;
        std::optional<Whole> n;
        std::string written;     // the number as the file writes it
        std::string shown_used;  // the value taken, quoted as the file has it
        std::string shown_junk;
    };
    auto find = [&](const char* key) {
        Found f;
        const auto it = ini.values.find(key);
        if (it == ini.values.end()) return f;
        f.present = true;
        const std::vector<std::string>& all = it->second;
        for (size_t i = all.size(); i-- > 0 && !f.n;) {
            const std::string b = bare_value(all[i]);
            if ((f.n = parse_whole(b))) {
                f.written = shown(b);
                f.shown_used = shown(all[i]);
            }
        }
        f.shown_junk = shown(all.back());
        if (all.size() > 1)
            notes.push_back(std::string(key) + " is given " + std::to_string(all.size()) +
                            " times, took " + (f.n ? "'" + f.shown_used + "'" : "none"));
        return f;
    };
    // One of the six keys that stand on their own. A value that cannot be used takes the last
    // good copy's when there is one, else the default or the nearest value in [lo, hi];
    // `range_words` says how a value is out of range ("out of range", "is not 0 or 1").
    auto take = [&](const char* key, long long lo, long long hi, const char* range_words, int dflt,
                    const int* copy, int& dst) {
        const Found f = find(key);
        if (!f.present) {
            (copy ? missing_from_copy : missing).push_back(key);
            dst = copy ? *copy : dflt;
            return;
        }
        if (!f.n) {
            dst = copy ? *copy : dflt;
            notes.push_back(std::string(key) + " '" + f.shown_junk + "' is not a number, took " +
                            std::to_string(dst) + (copy ? from_copy : ""));
            return;
        }
        if (f.n->fraction) {
            if (copy) {
                dst = *copy;
                notes.push_back(std::string(key) + " '" + f.shown_used +
                                "' is not a whole number, took " + std::to_string(dst) + from_copy);
                return;
            }
            notes.push_back(std::string(key) + " '" + f.shown_used +
                            "' is not a whole number, took " + std::to_string(f.n->value));
        }
        const long long c = std::clamp<long long>(f.n->value, lo, hi);
        if (c != f.n->value && range_words) {
            dst = copy ? *copy : static_cast<int>(c);
            notes.push_back(std::string(key) + " " + f.written + " " + range_words + ", took " +
                            std::to_string(dst) + (copy ? from_copy : ""));
            return;
        }
        dst = static_cast<int>(c);
    };
    const SaveValues defaults;
    const SaveValues* g = last_good;
    take("coins", 0, kMaxCount, "out of range", defaults.coins, g ? &g->coins : nullptr, v.coins);
    take("life", 0, kMaxCount, "out of range", defaults.lives, g ? &g->lives : nullptr, v.lives);
    take("CurrentLevel", 1, kLastLevel, "out of range", defaults.level, g ? &g->level : nullptr,
         v.level);
    take("music", 0, 1, "is not 0 or 1", defaults.music_off, g ? &g->music_off : nullptr,
         v.music_off);
    take("sound", 0, 1, "is not 0 or 1", defaults.sound_off, g ? &g->sound_off : nullptr,
         v.sound_off);
    // A stored flag kept as it is; only junk is replaced.
    take("review", INT_MIN, INT_MAX, nullptr, defaults.review_done, g ? &g->review_done : nullptr,
         v.review_done);

    // The group is the six levels that hold the current level; nothing else can be trusted.
    auto group_key = [&](const char* key, int dflt, long long& value, std::string& text) {
        const Found f = find(key);
        value = dflt;
        text = std::to_string(dflt);
        if (!f.present) {
            missing.push_back(key);
        } else if (!f.n) {
            notes.push_back(std::string(key) + " '" + f.shown_junk + "' is not a number, took " +
                            std::to_string(dflt));
        } else {
            if (f.n->fraction)
                notes.push_back(std::string(key) + " '" + f.shown_used +
                                "' is not a whole number, took " + std::to_string(f.n->value));
            value = f.n->value;
            text = f.written;
        }
    };
    long long start = 0, end = 0;
    std::string start_text, end_text;
    group_key("startlevel", defaults.group_first, start, start_text);
    group_key("endlevel", defaults.group_last, end, end_text);
    const LevelGroup group = group_of(v.level);
    v.group_first = group.first;
    v.group_last = group.last;
    if (start != group.first || end != group.last)
        notes.push_back("group " + start_text + "-" + end_text + " does not hold level " +
                        std::to_string(v.level) + ", took " + std::to_string(v.group_first) + "-" +
                        std::to_string(v.group_last));

    if (!missing_from_copy.empty())
        notes.push_back("missing " + joined(missing_from_copy) + " took the values" + from_copy);
    if (!missing.empty()) notes.push_back("missing " + joined(missing) + " took the default");
    return out;
}

std::size_t format_save_text(const SaveValues& v, char (&out)[kSaveTextMax]) {
    const int values[] = {v.coins,     v.lives,       v.level,       v.music_off,
                          v.sound_off, v.review_done, v.group_first, v.group_last};
    char* p = out;
    char* const last = out + kSaveTextMax;
    auto put = [&](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    put("[");
    put(kSection);
    put("]\n");
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        put(kKeys[i]);
        put(" = ");
        p = std::to_chars(p, last, values[i]).ptr;
        put("\n");
    }
    return static_cast<std::size_t>(p - out);
}

std::string write_save_text(const SaveValues& v) {
    char text[kSaveTextMax];
    return std::string(text, format_save_text(v, text));
}

SaveValues save_values_of(const GameState& gs) { return static_cast<const SavedState&>(gs); }

void apply_save_values(GameState& gs, const SaveValues& v) { static_cast<SavedState&>(gs) = v; }

const std::string& save_file_name() {
    static const std::string name = "Save.sav";
    return name;
}

const std::string& last_good_file_name() {
    static const std::string name = "Save.sav.last-good";
    return name;
}

namespace {

// The values of the last good copy when it reads whole; else nothing, with a note on why
// when there is a copy at all.
std::optional<SaveValues> last_good_values(Storage& storage, std::string& note) {
    const std::string& name = last_good_file_name();
    if (!storage.exists(name)) return std::nullopt;
    const std::optional<std::string> text = storage.read(name);
    if (!text) {
        note = "the last good copy cannot be read either (" + storage.last_error() + ")";
        return std::nullopt;
    }
    const SaveRead copy = read_save_text(*text);
    if (!copy.repairs.empty() || storage.last_read_full_size() != 0) {
        note = "the last good copy is damaged too, so it was not used";
        return std::nullopt;
    }
    return copy.values;
}

}  // namespace

void load_game(Game& game) {
    SaveFileStatus* status = game.service<SaveFileStatus>();
    Storage& storage = game.storage;
    if (const std::string p = storage.problem(); !p.empty())
        game.log("save file: " + p + "; progress cannot be saved");
    if (!storage.exists(save_file_name())) return;
    const std::optional<std::string> text = storage.read(save_file_name());
    if (!text) {
        // The file holds the player's progress as far as anyone knows: never write the
        // defaults over it. It may be readable at the next start.
        if (status) status->keep_file = true;
        std::string why = storage.last_error();
        if (why.empty()) why = "reading Save.sav failed";
        game.log("save file: " + why +
                 "; playing from the defaults, and the file is kept as it "
                 "is: nothing is saved this run");
        return;
    }
    const std::uint64_t full_size = storage.last_read_full_size();
    SaveRead r = read_save_text(*text);
    // The format has no checksum: the copy written beside every whole save is what a damaged
    // file's lost values come back from.
    if (!r.repairs.empty() || full_size != 0) {
        std::string note;
        if (const std::optional<SaveValues> copy = last_good_values(storage, note)) {
            r = read_save_text(*text, &*copy);
        } else if (!note.empty()) {
            r.repairs.push_back(note);
        }
    }
    if (full_size != 0)
        r.repairs.insert(r.repairs.begin(), "the file is " + std::to_string(full_size) +
                                                " bytes, far more than a save: read its first " +
                                                std::to_string(text->size()));
    apply_save_values(game.state, r.values);
    if (!r.repairs.empty()) {
        std::string line = "save file repaired:";
        for (size_t i = 0; i < r.repairs.size(); ++i) line += (i ? "; " : " ") + r.repairs[i];
        game.log(line);
    }
}

void report_save_failures(Game& game) {
    std::string name, why;
    while (game.storage.take_failure(name, why)) {
        if (name == last_good_file_name()) {
            game.log("save file: the last good copy was not updated: " + why);
        } else {
            game.log("save file: " + why + "; the previous save stays");
        }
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
    report_save_failures(game);
    char text[kSaveTextMax];
    const std::size_t n = format_save_text(save_values_of(game.state), text);
    if (!game.storage.write_soon(save_file_name(), std::string_view(text, n),
                                 &last_good_file_name())) {
        std::string why = game.storage.last_error();
        if (why.empty()) why = "writing Save.sav failed";
        game.log("save file: " + why + "; the previous save stays");
    }
}

void save_flush(Game& game) {
    game.storage.flush();
    report_save_failures(game);
}

}  // namespace eggfall
