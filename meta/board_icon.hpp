#pragma once
// One icon on the level start board: the picture of a kind, its short name under it, and a
// "new" sticker when this level is the first to show the kind.

#include "core/instance.hpp"

namespace eggfall {

class BoardIcon : public Instance {
    EGGFALL_KIND("board_icon")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;

    // Sets the kind the icon shows (its picture follows) and whether the level shows it first.
    void show_kind(int item_kind, bool first_time);

    int kind = -1;
    bool is_new = false;
};

// Where the name's lines stand under an icon at (x, y): the first line's middle, and the
// step down to the second.
double board_name_top(double icon_y);
inline constexpr double kBoardNameStep = 15.2;

}  // namespace eggfall
