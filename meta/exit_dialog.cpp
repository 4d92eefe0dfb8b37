/*
 * Creating the dialog hides the banner and makes its two buttons, told apart only by image_index,
 * which ExitDialogButton later reads to choose its action.
 */
#include "meta/exit_dialog.hpp"

#include "core/game.hpp"
#include "meta/exit_dialog_button.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void ExitDialog::create(Game& game) {
    set_look("spr_exit_dialog", 0, 0);
    game.ads.hide_banner();
    // Both buttons inside the board, under the question.
    game.world.create<ExitDialogButton>(x, y + 12)->image_index = 0;
    // Frame 1 leaves the level at the cost of a life.
    game.world.create<ExitDialogButton>(x, y + 70)->image_index = 1;
}

void ExitDialog::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_board_title(game, r, x, y - 52, "Do you want to exit?");
}

EGGFALL_REGISTER_KIND(ExitDialog);

}  // namespace eggfall
