#pragma once
// The state of a game as one JSON object: globals by name, every instance with its fields,
// and the audio and ads operations asked for since the previous dump.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "platform/headless/headless_platform.hpp"

namespace eggfall {

nlohmann::json dump_globals(GameState& gs);
nlohmann::json dump_instance(Instance& inst);
nlohmann::json dump_game(Game& game, const std::vector<RecordedOp>& sounds,
                         const std::vector<RecordedOp>& ads);

// Sets a game-state field by name from text; false with a reason when it cannot.
bool set_global(GameState& gs, const std::string& name, const std::string& value,
                std::string& error);
// Sets an instance field (its kind's own, or x, y, frame, visible, depth, angle) from text.
bool set_instance_field(Instance& inst, const std::string& name, const std::string& value,
                        std::string& error);
// Parses a number as a whole text; rejects junk, infinities and not-a-number.
bool parse_number(const std::string& text, double& out);
// A number from a script: parse_number, and no larger than kOutsideNumberLimit either way.
// False with a reason otherwise.
bool parse_outside_number(const std::string& text, double& out, std::string& error);

}  // namespace eggfall
