// Kinds and rooms make themselves known by name at start-up.
#include <atomic>
#include <map>
#include <stdexcept>
#include <string>

#include "core/instance.hpp"
#include "core/room.hpp"

namespace eggfall {

namespace {
std::map<std::string, const KindInfo*>& kinds() {
    static std::map<std::string, const KindInfo*> k;
    return k;
}
std::map<std::string, RoomBuilder>& rooms() {
    static std::map<std::string, RoomBuilder> r;
    return r;
}
}  // namespace

// A name registered twice would make scripts and start-up reach one of two kinds by chance:
// it is a programming error, reported at once (at start-up, before main).
int next_kind_slot() {
    static std::atomic<int> next{0};
    return next++;
}

bool register_kind(const KindInfo& info) {
    if (!kinds().emplace(info.name, &info).second)
        throw std::logic_error(std::string("object kind ") + info.name + " is registered twice");
    return true;
}

const KindInfo* find_kind(const std::string& name) {
    auto it = kinds().find(name);
    return it == kinds().end() ? nullptr : it->second;
}

bool register_room(const char* name, RoomBuilder build) {
    if (!rooms().emplace(name, build).second)
        throw std::logic_error(std::string("room ") + name + " is registered twice");
    return true;
}

std::vector<std::string> kind_names() {
    std::vector<std::string> names;
    for (const auto& [name, info] : kinds()) names.push_back(name);
    return names;
}

RoomBuilder find_room(const std::string& name) {
    auto it = rooms().find(name);
    return it == rooms().end() ? nullptr : it->second;
}

std::vector<std::string> room_names() {
    std::vector<std::string> names;
    for (const auto& [name, build] : rooms()) names.push_back(name);
    return names;
}

}  // namespace eggfall
