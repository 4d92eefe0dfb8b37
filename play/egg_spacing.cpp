#include "play/egg_spacing.hpp"

#include "core/game.hpp"

namespace eggfall {

void set_burst_spacing(Game& game) {
    struct Row {
        double speed;
        int space;
    };
    // Faster eggs come closer together so that a burst stays about one shelf-length long.
    static constexpr Row rows[] = {{1, 20}, {1.5, 15}, {2, 10}, {3, 7}, {4, 5}};
    GameState& gs = game.state;
    for (const Row& r : rows) {
        if (gs.roll_speed == r.speed) {
            gs.burst_spacing = r.space;
            return;
        }
    }
}

}  // namespace eggfall
