/*
 * Writes a number into a field chosen by its name, on one instance or on the shared game state.
 * The visitor below is handed each listed field by reference, and where the name matches, the
 * overload for that field's type checks the number and stores it. Two flags then tell an unknown
 * name from a refused value, and a refusal leaves the field as it was.
 */
#include "core/field_access.hpp"

#include <cmath>
#include <optional>

#include "core/checked_number.hpp"
#include "core/view_fit.hpp"

namespace eggfall {

namespace {

class SetVisitor : public FieldVisitor {
public:
    SetVisitor(const std::string& name, double value) : name_(name), value_(value) {}
    void field(const char* name, int& v) override {
        if (name_ != name) return;
        found = true;
        const std::optional<int> n = whole_number<int>(value_);
        if (!n) {
            error = name_ + " takes a whole number from -2147483648 to 2147483647";
            return;
        }
        v = *n;
        ok = true;
    }
    void field(const char* name, double& v) override {
        if (name_ != name) return;
        found = ok = true;
        v = value_;
    }
    void field(const char* name, bool& v) override {
        if (name_ != name) return;
        found = true;
        // Tested before the conversion to bool, which would turn 0.5 or 7 into true.
        if (value_ != 0 && value_ != 1) {
            error = name_ + " is a flag: 0 or 1";
            return;
        }
        v = value_ == 1;
        ok = true;
    }
    void field(const char* name, std::vector<int>&) override {
        if (name_ != name) return;
        found = true;
        error = name_ + " is a list and cannot be set to a number";
    }
    bool found = false;
    bool ok = false;
    std::string error;

private:
    // Held by reference, so the caller's string must outlive the visitor.
    const std::string& name_;
    double value_;
};

}  // namespace

bool set_field(Instance& inst, const std::string& name, double v, std::string& error) {
    if (name == "x") return inst.x = v, true;
    if (name == "y") return inst.y = v, true;
    // No range check is needed: Instance::frame() wraps the index when it is read, so -1 on a
    // four-frame sprite shows frame 3.
    if (name == "frame") return inst.image_index = v, true;
    if (name == "angle") return inst.image_angle = v, true;
    // These shared names are matched first, so a kind's own field of the same name is not reached
    // from here.
    if (name == "depth") {
        const std::optional<int> n = whole_number<int>(v);
        if (!n) return error = "depth takes a whole number from -2147483648 to 2147483647", false;
        inst.depth = *n;
        return true;
    }
    if (name == "visible") {
        if (v != 0 && v != 1) return error = "visible is a flag: 0 or 1", false;
        inst.visible = v == 1;
        return true;
    }
    SetVisitor sv(name, v);
    inst.fields(sv);
    if (!sv.found) {
        error = std::string(inst.kind_name()) + " has no field " + name;
        return false;
    }
    if (!sv.ok) error = sv.error;
    return sv.ok;
}

bool set_global_field(GameState& gs, const std::string& name, double v, std::string& error) {
    // The view and the camera size what the rooms lay out and what a picture holds.
    const bool view = name == "VIEW_WIDTH" || name == "VIEW_HEIGHT";
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if ((view || name == "camera_width" || name == "camera_height") &&
        !(v >= (view ? 1 : 0) && v <= kMaxViewSide)) {
        // The cast prints the limit without decimals.
        error = name + " takes a number from " + (view ? "1" : "0") + " to " +
                std::to_string(static_cast<int>(kMaxViewSide));
        return false;
    }
    SetVisitor sv(name, v);
    visit_fields(gs, sv);
    if (!sv.found) {
        error = "the game state has no field " + name;
        return false;
    }
    if (!sv.ok) error = sv.error;
    return sv.ok;
}

}  // namespace eggfall
