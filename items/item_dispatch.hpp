#pragma once
// The dispatch of a caught special item, and the passing of an item between carriers.
//
// How a carrier uses it:
//   - an egg caught in the basket: take_caught_item(game, item, shelf) runs the whole catch
//     (a cycling surprise resolves, catch_shelf becomes the shelf, dispatch_item, the item
//     goes); the egg counts itself afterwards;
//   - a flown egg reaching the basket counts itself first, then calls dispatch_item(game, item)
//     (catch_shelf stays as the last egg's catch left it) and destroys the item;
//   - an egg taken by a flight or a kick hands on one whole kind (items/flights.cpp: a
//     surprise resolves through the level's surprise list first); the taken egg's own item goes
//     with the egg. The new carrier makes its own item with make_item() (items/item.hpp). A
//     kicked egg that lands hands its kind back to a new egg with give_item().

#include "core/instance.hpp"

namespace eggfall {

class Game;
class Egg;
class Item;

// Acts on the item's kind and value, whatever carried it, then saves the game.
void dispatch_item(Game& game, Item& item);

// An egg's catch of its item, in order: a cycling surprise resolves, catch_shelf = shelf,
// dispatch_item, the item is destroyed.
void take_caught_item(Game& game, Item& item, int shelf);

// Gives the egg a new item of the kind over it (shown when the egg is visible) and records
// it in the egg's has_item, item and item_kind. Returns the item.
Item* give_item(Game& game, Egg& egg, int kind);

// What the player sees when an item takes 5 or 20 caught eggs away (item_lose_five,
// item_lose_twenty): a burst at the big basket or the basket and eggs falling out of it;
// three bursts for 20.
void show_loss_of_five(Game& game);
void show_loss_of_twenty(Game& game);

}  // namespace eggfall
