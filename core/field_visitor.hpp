#pragma once
// What the dump and the script's `set` and `field` commands see of the game state and of an
// instance: each field by its own name.

#include <string>
#include <vector>

namespace eggfall {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, double& value) = 0;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, std::string& value) { (void)name, (void)value; }
    virtual void field(const char* name, std::vector<int>& value) { (void)name, (void)value; }
};

}  // namespace eggfall
