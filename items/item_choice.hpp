#pragma once
// The kind draws of new special items: the level's pool with its redraw rules, and the
// surprise lists.

namespace eggfall {

class Game;

// A kind from the pool of level, drawn again while it is item_life with a full set of lives,
// a loss of caught eggs that would take more than there are (5 below 5 caught, 20 below 40),
// or a cloud while a cloud is out. item_coins for a level without a pool.
int draw_pool_kind(Game& game);
// A kind from the surprise list of level, without redraws.
int draw_surprise_kind(Game& game);
// Whether any cloud of the shelf effects is out (the hide kinds are not drawn while one is).
// The clouds are kinds of the shelf effects, which are built apart from the items: they answer
// through a CloudWatch provided to the game (game.provide<CloudWatch>, wired in app/). Without
// one there are no clouds.
class CloudWatch {
public:
    virtual ~CloudWatch() = default;
    virtual bool cloud_out(Game& game) = 0;
};
bool cloud_out(Game& game);

}  // namespace eggfall
