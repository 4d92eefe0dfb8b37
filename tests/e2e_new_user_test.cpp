// A new player's first session, end to end: the title screen, the first map page, level 1
// played to its win by the autoplayer, the next button, and the progress still there in the
// next run. Once in process, once through the real binary.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/wiring.hpp"
#include "meta/play_button.hpp"
#include "meta/start_button.hpp"
#include "play/fail_screen.hpp"
#include "play/outcome_button.hpp"
#include "play/win_screen.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::TempDir;

// Reads a whole-number field of an instance by its name.
class IntReader : public FieldVisitor {
public:
    explicit IntReader(const char* name) : name_(name) {}
    void field(const char* name, int& v) override {
        if (name_ == name) value = v, found = true;
    }
    void field(const char*, double&) override {}
    void field(const char*, bool&) override {}
    int value = 0;
    bool found = false;

private:
    std::string name_;
};

// The last dump a run of the binary printed.
nlohmann::json last_dump(const std::string& out) {
    const auto end = out.find_last_not_of('\n');
    const auto start = out.rfind('\n', end);
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1));
}

int int_field(Instance& inst, const char* name) {
    IntReader r(name);
    inst.fields(r);
    EXPECT_TRUE(r.found) << inst.kind_name() << " has no field " << name;
    return r.value;
}

// One run of the game on a save folder, as a player's device would start it.
class PlayerRun {
public:
    explicit PlayerRun(const std::string& dir, std::uint64_t seed)
        : hp(dir, seed, HeadlessPlatform::AdsMode::scripted),
          platform(hp.platform()),
          game(platform) {
        hp.device.echo_log = false;
        wire_game(game);
        game.start(1280, 720);
    }
    void frame(const InputFrame& in = {}) {
        game.step(in);
        hp.tick();
    }
    void tap(const Instance& inst) {
        InputFrame in;
        in.presses.push_back({inst.x, inst.y});
        in.releases.push_back({inst.x, inst.y});
        frame(in);
    }
    // Runs frames until `done` holds, at most `limit`; false when it never did.
    bool run_until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool in_room(const std::string& room) { return game.world.room() == room; }
    // The frame of the block of `level` on the page shown, or -1 when there is none.
    int block_frame(int level) {
        for (Instance* inst : game.world.all())
            if (std::string(inst->kind_name()) == "level_block" &&
                int_field(*inst, "level") == level)
                return inst->frame();
        return -1;
    }
    // From the title screen to the first map page, by the start button.
    void open_map() {
        ASSERT_TRUE(in_room("title"));
        Instance* start = game.world.first<eggfall::StartButton>();
        ASSERT_NE(start, nullptr) << "no start button on the title screen";
        tap(*start);
        ASSERT_TRUE(run_until([&] { return in_room("map"); }, 60))
            << "the start button did nothing";
        // The blocks take their look one frame after the page opens.
        for (int i = 0; i < 5; ++i) frame();
    }

    HeadlessPlatform hp;
    Platform platform;
    Game game;
};

TEST(E2eNewUser, WinsTheFirstLevelAndFindsTheSecondCurrentInTheNextRun) {
    TempDir dir;
    int life_after_win = 0;
    {
        PlayerRun run(dir.path(), 11);
        GameState& gs = run.game.state;
        EXPECT_EQ(gs.level, 1);
        EXPECT_EQ(gs.lives, 4);
        run.open_map();
        EXPECT_EQ(run.block_frame(1), 1);
        EXPECT_EQ(run.block_frame(2), 2);

        Instance* play = run.game.world.first<PlayButton>();
        ASSERT_NE(play, nullptr) << "no play button on the map";
        run.tap(*play);
        ASSERT_TRUE(run.run_until([&] { return run.in_room("play"); }, 30));

        run.game.autoplay = true;
        // The level clock runs two minutes; the level start and the hens add a few seconds.
        const bool ended = run.run_until(
            [&] {
                return run.game.world.exists<WinScreen>() || run.game.world.exists<FailScreen>();
            },
            (120 + 30) * F);
        ASSERT_TRUE(ended) << "level 1 never ended; eggs " << gs.caught;
        ASSERT_TRUE(run.game.world.exists<WinScreen>())
            << "the autoplayer lost level 1: eggs " << gs.caught << ", broken " << gs.broken;
        run.game.autoplay = false;
        EXPECT_EQ(gs.level, 2);
        // A win costs no life; life items caught on the way may have added some.
        EXPECT_GE(gs.lives, 4);
        life_after_win = gs.lives;

        for (int i = 0; i < 5; ++i) run.frame();
        OutcomeButton* next = run.game.world.first<OutcomeButton>();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->frame(), OutcomeButton::next);
        run.tap(*next);
        ASSERT_TRUE(run.run_until([&] { return run.in_room("map"); }, 30));
        for (int i = 0; i < 5; ++i) run.frame();
        EXPECT_EQ(run.block_frame(1), 0);
        EXPECT_EQ(run.block_frame(2), 1);
        EXPECT_EQ(run.block_frame(3), 2);
        EXPECT_EQ(gs.level, 2);
    }
    {
        PlayerRun again(dir.path(), 12);
        EXPECT_EQ(again.game.state.level, 2);
        EXPECT_EQ(again.game.state.lives, life_after_win);
        again.open_map();
        EXPECT_EQ(again.block_frame(1), 0);
        EXPECT_EQ(again.block_frame(2), 1);
    }
}

// The same session through the binary: two runs of the program on one save folder.
TEST(E2eNewUser, TheBinaryKeepsTheWonLevelForItsNextRun) {
    TempDir dir;
    // 1280x720 gives a view of 853.333 x 480: the start button stands at (226.667, 240), the
    // play button at (753.333, 405) and the resting next button at (426.667, 380).
    const std::string args =
        "--headless --script - --seed 5 --ads scripted --save-dir '" + dir.path() + "'";
    const auto first = testing::run_eggfall(args,
                                            "frames 2\n"
                                            "tap 226.667 240\n"
                                            "frames 30\n"
                                            "tap 753.333 405\n"
                                            "frames 20\n"
                                            "autoplay 1\n"
                                            "frames 9000\n"
                                            "autoplay 0\n"
                                            "tap 426.667 380\n"
                                            "frames 30\n"
                                            "dump\n");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const nlohmann::json won = last_dump(first.out);
    EXPECT_EQ(won["room"], "map");
    EXPECT_EQ(won["globals"]["level"], 2);
    // A win costs no life; life items caught on the way may have added some.
    EXPECT_GE(won["globals"]["lives"].get<int>(), 4);

    const auto second = testing::run_eggfall(args, "frames 2\ndump\n");
    ASSERT_EQ(second.exit_code, 0) << second.err;
    const nlohmann::json next_run = last_dump(second.out);
    EXPECT_EQ(next_run["room"], "title");
    EXPECT_EQ(next_run["globals"]["level"], 2);
    EXPECT_EQ(next_run["globals"]["group_first"], 1);
    EXPECT_EQ(next_run["globals"]["lives"], won["globals"]["lives"]);
    EXPECT_EQ(next_run["globals"]["coins"], won["globals"]["coins"]);
}

}  // namespace
}  // namespace eggfall
