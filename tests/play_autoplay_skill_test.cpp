// The autoplayer's skill: a perfect setting plays exactly as the autoplayer always has, a late
// reaction loses eggs the perfect player catches, and a wrong move goes where it should not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/dump.hpp"
#include "data/level_table.hpp"
#include "play/autoplayer.hpp"
#include "play/egg_generator.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

// A game in play (start board included) with the autoplayer on, playing with `skill` when given.
struct SkilledGame {
    SkilledGame(int level, std::uint64_t seed, std::unique_ptr<AutoplaySkill> s)
        : g(seed), skill(std::move(s)) {
        if (skill) g.game->provide<AutoplaySkill>(skill.get());
        g.gs().level = level;
        g.open_with_board("play");
        g.game->autoplay = true;
    }
    HeadlessGame g;
    std::unique_ptr<AutoplaySkill> skill;
};

std::string state_of(HeadlessGame& g) {
    return dump_game(*g.game, g.hp.audio.take_ops(), g.hp.take_ad_ops()).dump();
}

// Reaction 0 and no wrong moves are the perfect player: every state of whole levels (items,
// kicks and flights included) is the one the autoplayer without a skill passes through.
TEST(PlayAutoplaySkill, NoDelayAndNoSlipsPlayExactlyAsThePerfectAutoplayer) {
    for (const int level : {6, 120, 331}) {
        SCOPED_TRACE("level " + std::to_string(level));
        SkilledGame plain(level, 11, nullptr);
        SkilledGame zero(level, 11, std::make_unique<AutoplaySkill>(0, 0.0, 99));
        int frame = 0;
        for (; frame < 130 * F && plain.g.world().room() == "play"; ++frame) {
            plain.g.frame();
            zero.g.frame();
            if (frame % 30 == 0) {
                ASSERT_EQ(state_of(plain.g), state_of(zero.g)) << "frame " << frame;
            }
        }
        EXPECT_TRUE(plain.g.gs().stopped) << "the level ran to its end";
        EXPECT_EQ(state_of(plain.g), state_of(zero.g));
    }
}

// What a late player sees, frame by frame: what was there `reaction` frames ago, its frames
// counted from now; an egg laid since is unseen, one that has gone is known to be gone.
TEST(PlayAutoplaySkill, ALatePlayerSeesThePlayOfThatManyFramesAgo) {
    AutoplaySkill late(3, 0.0, 1);
    std::vector<InstanceId> gone;
    auto in_play = [&](InstanceId egg) {
        return std::find(gone.begin(), gone.end(), egg) == gone.end();
    };
    // (egg, position, enter, leave) as the perfect player sees them, frame by frame.
    struct Frame {
        std::vector<EggArrival> now;
        std::vector<EggArrival> seen;
    };
    const Frame frames[] = {
        {{{1, 2, 10, 14}}, {}},
        {{{1, 2, 9, 13}}, {}},
        {{{1, 2, 8, 12}}, {}},
        {{{1, 2, 7, 11}}, {{1, 2, 7, 11}}},
        // Egg 4 is laid, on its way to position 0 sooner than egg 1: not seen yet.
        {{{1, 2, 6, 10}, {4, 0, 3, 5}}, {{1, 2, 6, 10}}},
        {{{1, 2, 5, 9}, {4, 0, 2, 4}}, {{1, 2, 5, 9}}},
        {{{1, 2, 4, 8}, {4, 0, 1, 3}}, {{1, 2, 4, 8}}},
        // Three frames on, egg 4 shows, its window counted from now.
        {{{1, 2, 3, 7}}, {{1, 2, 3, 7}, {4, 0, 0, 2}}},
    };
    for (size_t f = 0; f < std::size(frames); ++f) {
        const auto& seen = late.perceive(frames[f].now, in_play);
        ASSERT_EQ(seen.size(), frames[f].seen.size()) << "frame " << f;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].egg, frames[f].seen[i].egg) << "frame " << f;
            EXPECT_EQ(seen[i].enter, frames[f].seen[i].enter) << "frame " << f;
            EXPECT_EQ(seen[i].leave, frames[f].seen[i].leave) << "frame " << f;
        }
    }
    // The player would now go for egg 4 (in its window, leaving first) ...
    EXPECT_EQ(autoplay_choice(late.perceive({{1, 2, 2, 6}}, in_play)), 0);
    // ... unless it is gone (caught by an extra basket, say): then egg 1.
    gone.push_back(4);
    EXPECT_EQ(autoplay_choice(late.perceive({{1, 2, 1, 5}}, in_play)), 2);
    // A new play forgets what was seen in the last one.
    late.note_play(7);
    EXPECT_TRUE(late.perceive({{9, 1, 5, 9}}, in_play).empty());
}

TEST(PlayAutoplaySkill, WithWrongMovesCertainEveryDecisionGoesElsewhereUntilNoticed) {
    for (const int reaction : {0, 1, 6}) {
        SCOPED_TRACE("reaction " + std::to_string(reaction));
        AutoplaySkill clumsy(reaction, 1.0, 5);
        int held = -1, decisions = 0, frames_since = 0;
        std::vector<int> went(4, 0);
        for (int f = 0; f < 400; ++f) {
            const int want = (f / 37) % 4;
            const int press = clumsy.decide(want, held);
            ++frames_since;
            if (press < 0) continue;
            ++decisions;
            ++went[static_cast<size_t>(press)];
            EXPECT_NE(press, want) << "frame " << f;
            EXPECT_GE(press, 0);
            EXPECT_LE(press, 3);
            // After a slip it leaves the basket there for its reaction time (at least a frame).
            if (decisions > 1) {
                EXPECT_GE(frames_since, std::max(1, reaction) + 1) << "frame " << f;
            }
            frames_since = 0;
            held = press;
        }
        EXPECT_GT(decisions, 20);
        for (int p = 0; p < 4; ++p) EXPECT_GT(went[static_cast<size_t>(p)], 0) << "position " << p;
    }
    // Without slips a decision goes where it is meant to, and the basket held there needs none.
    AutoplaySkill steady(6, 0.0, 5);
    EXPECT_EQ(steady.decide(2, -1), 2);
    EXPECT_EQ(steady.decide(2, 2), -1);
    EXPECT_EQ(steady.decide(-1, 2), -1);
}

// Level 1 is won by the perfect player without a broken egg; a player that always slips never
// catches what it wants and loses it, its eggs broken.
TEST(PlayAutoplaySkill, APlayerThatAlwaysSlipsLosesTheLevelThePerfectOneWins) {
    SkilledGame perfect(1, 3, nullptr);
    SkilledGame clumsy(1, 3, std::make_unique<AutoplaySkill>(0, 1.0, 3));
    for (SkilledGame* s : {&perfect, &clumsy})
        for (int f = 0; f < 130 * F && !s->g.gs().stopped; ++f) s->g.frame();
    EXPECT_EQ(perfect.g.gs().broken, 0);
    EXPECT_GE(perfect.g.gs().caught, level_table()[1].target_eggs);
    EXPECT_TRUE(clumsy.g.gs().stopped);
    EXPECT_LT(clumsy.g.gs().caught, level_table()[1].target_eggs);
    EXPECT_GT(clumsy.g.gs().broken, 5);
}

// A busy fixture: wave 3 of a fast level with all four hens laying without pause. The same
// eggs come (same seed, and the player's delay never draws from the game's generator); a
// player 20 frames late breaks many the perfect one catches, and more the later it is.
TEST(PlayAutoplaySkill, ALateReactionMissesEggsThePerfectPlayerCatches) {
    auto broken_in_busy_play = [](int reaction) {
        SkilledGame s(9, 4,
                      reaction > 0 ? std::make_unique<AutoplaySkill>(reaction, 0.0, 4) : nullptr);
        GameState& gs = s.g.gs();
        s.g.frames(103);  // past the start board
        gs.time_left = 30 * F;
        int broken = 0;
        for (int f = 0; f < 40 * F; ++f) {
            s.g.world().each<EggGenerator>([](EggGenerator& e) {
                e.wave_on = true;
                e.wave_left = 150;
            });
            gs.time_left = std::max(gs.time_left, 20 * F);
            gs.caught = 0;  // the level never ends
            const int before = gs.broken;
            s.g.frame();
            broken += gs.broken - before;
            gs.broken = 0;
        }
        return broken;
    };
    const int perfect = broken_in_busy_play(0);
    const int late = broken_in_busy_play(20);
    const int later = broken_in_busy_play(45);
    EXPECT_GE(late, perfect + 10) << "perfect " << perfect << ", 20 frames late " << late;
    EXPECT_GT(later, late) << "45 frames late " << later;
}

}  // namespace
}  // namespace eggfall
