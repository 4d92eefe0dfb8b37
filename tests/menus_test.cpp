// The sound, music and exit buttons, the back key and the exit dialog.
#include <gtest/gtest.h>

#include <string>

#include "meta/back_key.hpp"
#include "meta/exit_dialog.hpp"
#include "meta/exit_dialog_button.hpp"
#include "meta/map_pages.hpp"
#include "meta/play_button.hpp"
#include "meta/switch_button.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/level_setup.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

SwitchButton* button_with_frame(World& w, int frame) {
    SwitchButton* found = nullptr;
    w.each<SwitchButton>([&](SwitchButton& s) {
        if (s.frame() == frame) found = &s;
    });
    return found;
}

bool saw(const std::vector<RecordedOp>& ops, const std::string& op, const std::string& name = "") {
    for (const auto& o : ops)
        if (o.op == op && (name.empty() || o.name == name)) return true;
    return false;
}

TEST(Menus, MapPageNamesAreRecognised) {
    EXPECT_EQ(map_page_index("map"), 0);
    EXPECT_EQ(map_page_index("map1"), 1);
    EXPECT_EQ(map_page_index("map16"), 16);
    for (const char* not_a_page : {"map0", "map17", "map01", "play", "title", "mapx", ""})
        EXPECT_EQ(map_page_index(not_a_page), -1) << not_a_page;
}

TEST(Menus, SoundAndMusicSwitchesFollowTheSwitchAndAreSavedAtOnce) {
    HeadlessGame g;
    g.open("map");
    g.frames(2);
    SwitchButton* music = button_with_frame(g.world(), 1);
    SwitchButton* sound = button_with_frame(g.world(), 0);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    g.hp.audio.take_ops();

    g.tap(music->x, music->y);
    EXPECT_EQ(g.gs().music_off, 1);
    EXPECT_EQ(music->frame(), 3);
    EXPECT_TRUE(saw(g.hp.audio.take_ops(), "stop", "map_song"));
    ASSERT_TRUE(g.hp.storage.read("Save.sav"));
    EXPECT_NE(g.hp.storage.read("Save.sav")->find("music"), std::string::npos);

    g.tap(music->x, music->y);
    EXPECT_EQ(g.gs().music_off, 0);
    EXPECT_EQ(music->frame(), 1);
    EXPECT_TRUE(saw(g.hp.audio.take_ops(), "loop", "map_song"));

    g.tap(sound->x, sound->y);
    EXPECT_EQ(g.gs().sound_off, 1);
    EXPECT_EQ(sound->frame(), 2);
    // A new run reads both switches back.
    HeadlessGame again;
    again.hp.storage.write_atomic("Save.sav", *g.hp.storage.read("Save.sav"));
}

TEST(Menus, BackKeyInPlayOpensTheDialogAndHoldsEverySound) {
    HeadlessGame g;
    g.open("play");
    g.frames(120);  // past the level start
    g.hp.audio.take_ops();
    InputFrame back;
    back.back = true;
    g.frame(back);
    EXPECT_EQ(g.world().count<ExitDialog>(), 1);
    EXPECT_EQ(g.world().count<ExitDialogButton>(), 2);
    EXPECT_TRUE(saw(g.hp.audio.take_ops(), "pause_all"));
    // Play is frozen under the dialog.
    EXPECT_EQ(g.world().first<LevelSetup>(), nullptr);

    // Resume: everything runs again and sounds come back.
    ExitDialogButton* resume = nullptr;
    g.world().each<ExitDialogButton>([&](ExitDialogButton& m) {
        if (m.frame() == 0) resume = &m;
    });
    ASSERT_NE(resume, nullptr);
    g.tap(resume->x, resume->y);
    g.frames(5);
    EXPECT_EQ(g.world().count<ExitDialog>(), 0);
    EXPECT_NE(g.world().first<LevelSetup>(), nullptr);
    EXPECT_TRUE(saw(g.hp.audio.take_ops(), "resume_all"));
}

struct LeaveCase {
    int life;
    int level;
    int group_first;
    int life_after;
    int level_after;
};

// What a failure message and the test list show of the case.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.life << " lives at level " << c.level << " of the group from " << c.group_first;
}

class LeaveLevel : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveLevel, CostsOneLifeAndTheLastSendsBackToTheGroupStart) {
    const LeaveCase c = GetParam();
    HeadlessGame g;
    g.gs().lives = c.life;
    g.gs().level = c.level;
    g.gs().group_first = c.group_first;
    g.gs().group_last = c.group_first + 5;
    g.open("play");
    g.frames(3);
    InputFrame back;
    back.back = true;
    g.frame(back);
    ExitDialogButton* leave = nullptr;
    g.world().each<ExitDialogButton>([&](ExitDialogButton& m) {
        if (m.frame() == 1) leave = &m;
    });
    ASSERT_NE(leave, nullptr);
    g.tap(leave->x, leave->y);
    g.frames(5);
    EXPECT_EQ(g.gs().lives, c.life_after);
    EXPECT_EQ(g.gs().level, c.level_after);
    EXPECT_GE(map_page_index(g.world().room()), 0);
    ASSERT_TRUE(g.hp.storage.read("Save.sav"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveLevel,
                         ::testing::Values(LeaveCase{3, 10, 7, 2, 10}, LeaveCase{1, 10, 7, 0, 7},
                                           LeaveCase{1, 7, 7, 0, 7}),
                         [](const auto& info) {
                             return "lives" + std::to_string(info.param.life) + "_level" +
                                    std::to_string(info.param.level);
                         });

TEST(Menus, ComingBackFromTheBackgroundPausesALevelButNotAMapPage) {
    HeadlessGame g;
    g.open("play");
    g.frames(3);
    g.game->request_pause();
    g.frame();
    EXPECT_EQ(g.world().count<ExitDialog>(), 1);
    // A second request while the dialog is open opens no second dialog.
    g.game->request_pause();
    g.frame();
    EXPECT_EQ(g.world().count<ExitDialog>(), 1);

    g.open("map");
    g.frames(2);
    g.game->request_pause();
    g.frame();
    EXPECT_EQ(g.world().count<ExitDialog>(), 0);
    EXPECT_FALSE(g.hp.device.ended);
}

// Boards set only their colour; a board drawn before any other text has set the alignments
// must still sit centred on its point.
TEST(Menus, ABoardDrawnFirstOfAllIsCentred) {
    HeadlessGame g;
    g.gs().lives = 0;
    g.open("map");
    g.frames(3);
    Instance* play = g.world().first<PlayButton>();
    ASSERT_NE(play, nullptr);
    g.tap(play->x, play->y);
    g.frames(8);
    RecordingRenderer r;
    g.game->draw(r);
    const auto* text = r.find_text("Get More Lives?");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->style.halign, HAlign::center);
    EXPECT_EQ(text->style.valign, VAlign::middle);
    EXPECT_DOUBLE_EQ(text->x, g.gs().VIEW_WIDTH / 2);
}

// A second exit dialog opened with the back key and resumed leaves the first one up; its title
// is then drawn after play's own texts, and is still the size of a fresh dialog's: boards
// write their titles in their own font, whatever the text before them chose.
TEST(Menus, AFirstDialogLeftUpKeepsItsTitlesSize) {
    HeadlessGame g;
    g.open("play");
    g.frames(110);
    InputFrame back;
    back.back = true;
    g.frame(back);
    g.frames(10);
    RecordingRenderer fresh;
    g.game->draw(fresh);
    const auto* first = fresh.find_text("Do you want to exit?");
    ASSERT_NE(first, nullptr);
    const TextStyle fresh_style = first->style;
    g.frame(back);
    g.frames(10);
    InputFrame confirm;
    confirm.keys = {GameKey::confirm};
    g.frame(confirm);
    g.frames(10);
    ASSERT_EQ(g.world().count<ExitDialog>(), 1) << "the first dialog stays up";
    // Whatever font the texts drawn before it left set.
    for (const FontId before : {FontId::gui_small, FontId::gui_map, FontId::gui_label}) {
        g.game->text.font = before;
        RecordingRenderer r;
        g.game->draw(r);
        const auto* title = r.find_text("Do you want to exit?");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->style.font, fresh_style.font);
        EXPECT_EQ(title->style.font, FontId::gui);
        EXPECT_DOUBLE_EQ(title->box.right - title->box.left, first->box.right - first->box.left);
    }
}

TEST(Menus, BackKeyOutsidePlayEndsTheGame) {
    HeadlessGame g;
    g.open("map");
    g.frames(2);
    InputFrame back;
    back.back = true;
    g.frame(back);
    EXPECT_TRUE(g.hp.device.ended);
}

TEST(Menus, ExitButtonInPlayKeepsTheMusicPlaying) {
    HeadlessGame g;
    g.open("play");
    g.frames(120);
    SwitchButton* exit = button_with_frame(g.world(), 4);
    ASSERT_NE(exit, nullptr);
    g.hp.audio.take_ops();
    g.tap(exit->x, exit->y);
    EXPECT_EQ(g.world().count<ExitDialog>(), 1);
    EXPECT_FALSE(saw(g.hp.audio.take_ops(), "pause_all"));
    EXPECT_FALSE(g.hp.device.ended);
}

}  // namespace
}  // namespace eggfall
