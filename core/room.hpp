#pragma once
// Rooms: a screen's start code and its placed objects, built relative to the view size.
// Each room registers a builder under its name with EGGFALL_REGISTER_ROOM.

#include <string>
#include <vector>

namespace eggfall {

class Game;
using RoomBuilder = void (*)(Game&);

bool register_room(const char* name, RoomBuilder build);
RoomBuilder find_room(const std::string& name);
std::vector<std::string> room_names();

#define EGGFALL_REGISTER_ROOM(NAME, FN) \
    static const bool eggfall_registered_room_##FN = ::eggfall::register_room(NAME, FN)

}  // namespace eggfall
