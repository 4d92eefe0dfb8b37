/*
 * Turns a running game into one JSON object and sets single fields from text. For reading,
 * visit_fields or an instance's own fields() hands each field by name to a JsonVisitor, which
 * writes the value into the JSON object it was given. dump_game puts the globals, the current
 * level's record, the instances and the recorded operations together. In the other direction,
 * set_global and set_instance_field pass the text through parse_outside_number before they touch a
 * field, so a bad number changes nothing.
 */
#include "app/dump.hpp"

#include "core/checked_number.hpp"
#include "core/field_access.hpp"
#include "data/level_table.hpp"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace eggfall {

namespace {

// Borrows the JSON object, so that object must outlive the visitor and stay in place until the
// visit ends. The overload for each field type keeps that type in the output: a bool comes out as
// true or false, not as 1 or 0.
class JsonVisitor : public FieldVisitor {
public:
    explicit JsonVisitor(nlohmann::json& out) : out_(out) {}
    void field(const char* name, int& v) override { out_[name] = v; }
    void field(const char* name, double& v) override { out_[name] = v; }
    void field(const char* name, bool& v) override { out_[name] = v; }
    void field(const char* name, std::string& v) override { out_[name] = v; }
    void field(const char* name, std::vector<int>& v) override { out_[name] = v; }

private:
    nlohmann::json& out_;
};

// Starts as an array, so that an empty list of operations is written as [] and not as null.
nlohmann::json ops_json(const std::vector<RecordedOp>& ops) {
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& op : ops) {
        nlohmann::json o;
        o["op"] = op.op;
        // An operation without a name has no such key, so a reader must not count on finding it.
        if (!op.name.empty()) o["sound"] = op.name;
        arr.push_back(std::move(o));
    }
    return arr;
}

// The view rectangle the instance's picture covers as drawn: the sheet's frame placed at its
// origin, scaled, turned; null for an instance with no picture.
nlohmann::json drawn_box(const Instance& inst) {
    const auto box = World::picture_box(inst);
    if (!box) return nullptr;
    return nlohmann::json::array({box->left, box->top, box->right, box->bottom});
}

}  // namespace

// Writes out only on success. "1.5" gives 1.5; "12kg" stops at the k and is refused because text
// is left over; " 5" is refused because leading blanks are not skipped.
bool parse_number(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;
    // A stream in the classic locale rather than from_chars, whose floating-point form the
    // browser build's library lacks; the whole text must be the number.
    std::istringstream in(std::string(begin, end));
    // The classic locale has a point for decimals and no digit grouping, whatever the program's
    // global locale, so "1,5" is refused everywhere.
    in.imbue(std::locale::classic());
    double v = 0;
    in >> std::noskipws >> v;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parse_outside_number(const std::string& text, double& out, std::string& error) {
    if (!parse_number(text, out)) {
        error = "'" + text + "' is not a number";
        return false;
    }
    // Here out already holds the parsed number even if the range refuses it, so a caller may use
    // it only after true. The negated comparison would also refuse a not-a-number.
    if (!(std::fabs(out) <= kOutsideNumberLimit)) {
        error = "'" + text + "' is out of range: numbers run from -1e9 to 1e9";
        return false;
    }
    return true;
}

nlohmann::json dump_globals(GameState& gs) {
    // Made an object at once, so that it is {} and not null if no field is visited.
    nlohmann::json g = nlohmann::json::object();
    JsonVisitor v(g);
    visit_fields(gs, v);
    return g;
}

nlohmann::json dump_instance(Instance& inst) {
    nlohmann::json j;
    j["kind"] = inst.kind_name();
    j["id"] = inst.id();
    j["x"] = inst.x;
    j["y"] = inst.y;
    j["depth"] = inst.depth;
    j["frame"] = inst.image_index;
    j["angle"] = inst.image_angle;
    j["visible"] = inst.visible;
    j["active"] = !inst.frozen();
    j["bbox"] = drawn_box(inst);
    nlohmann::json alarms = nlohmann::json::array();
    for (int a : inst.alarms.counts()) alarms.push_back(a);
    j["alarm"] = alarms;
    nlohmann::json fields = nlohmann::json::object();
    JsonVisitor v(fields);
    inst.fields(v);
    // Moved only now: the visitor wrote through a reference to this object until fields()
    // returned.
    j["fields"] = std::move(fields);
    return j;
}

nlohmann::json dump_game(Game& game, const std::vector<RecordedOp>& sounds,
                         const std::vector<RecordedOp>& ads) {
    GameState& gs = game.state;
    nlohmann::json d;
    d["frame"] = game.frame_count();
    d["room"] = game.world.room();
    // A brace list whose entries are all pairs starting with a string becomes a JSON object, not
    // an array of arrays.
    d["view"] = {{"width", gs.VIEW_WIDTH},
                 {"height", gs.VIEW_HEIGHT},
                 {"camera_width", gs.camera_width},
                 {"camera_height", gs.camera_height}};
    d["globals"] = dump_globals(gs);
    // The level table is constant: the record of the current level stands for it.
    {
        const int L = record_level(gs);
        d["level"] = {{"targets", level_table()[L].targets},
                      {"target_kind", level_table()[L].target_kind},
                      {"target_eggs", level_table()[L].target_eggs},
                      {"break_allowance", level_table()[L].break_allowance},
                      {"clock_seconds", level_table()[L].clock_seconds},
                      {"wave_speeds", level_table()[L].wave_speeds},
                      {"wave_bursts", level_table()[L].wave_bursts},
                      {"wave_pauses", level_table()[L].wave_pauses}};
    }
    nlohmann::json insts = nlohmann::json::array();
    for (Instance* inst : game.world.all()) insts.push_back(dump_instance(*inst));
    d["instances"] = std::move(insts);
    d["sounds"] = ops_json(sounds);
    d["ads"] = ops_json(ads);
    return d;
}

bool set_global(GameState& gs, const std::string& name, const std::string& value,
                std::string& error) {
    double v = 0;
    if (!parse_outside_number(value, v, error)) return false;
    return set_global_field(gs, name, v, error);
}

bool set_instance_field(Instance& inst, const std::string& name, const std::string& value,
                        std::string& error) {
    double v = 0;
    if (!parse_outside_number(value, v, error)) return false;
    return set_field(inst, name, v, error);
}

}  // namespace eggfall
