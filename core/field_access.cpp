#include "core/field_access.hpp"

#include <cmath>

namespace eggfall {

namespace {

class SetVisitor : public FieldVisitor {
public:
    SetVisitor(const std::string& name, double value) : name_(name), value_(value) {}
    void field(const char* name, int& v) override {
        if (name_ != name) return;
        found = true;
        if (value_ != std::floor(value_) || std::fabs(value_) > 2e9) {
            error = name_ + " takes a whole number";
            return;
        }
        v = static_cast<int>(value_);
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
    const std::string& name_;
    double value_;
};

}  // namespace

bool set_field(Instance& inst, const std::string& name, double v, std::string& error) {
    if (name == "x") return inst.x = v, true;
    if (name == "y") return inst.y = v, true;
    if (name == "frame") return inst.image_index = v, true;
    if (name == "angle") return inst.image_angle = v, true;
    if (name == "depth") {
        if (v != std::floor(v)) return error = "depth takes a whole number", false;
        inst.depth = static_cast<int>(v);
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
