// Kinds and rooms make themselves known by name at start-up.
#include <map>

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

bool register_kind(const KindInfo& info) {
    kinds()[info.name] = &info;
    return true;
}

const KindInfo* find_kind(const std::string& name) {
    auto it = kinds().find(name);
    return it == kinds().end() ? nullptr : it->second;
}

bool register_room(const char* name, RoomBuilder build) {
    rooms()[name] = build;
    return true;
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
