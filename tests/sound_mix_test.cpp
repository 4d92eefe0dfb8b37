// The mix the player hears, without a device or a clock: the limiter on its own, the busiest
// moment play can make (the song, a hen's call, chicks, a chime, all started together) and a
// whole played level, each mixed offline from the built files through the same gains and the
// same output stage the backends use. Nothing may reach full scale; the gains must leave the
// limiter as a guard rather than the thing that keeps the mix clean; and the levels must agree
// by loudness.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "loudness.hpp"
#include "meta/lives.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sound_mix.hpp"
#include "play/fail_screen.hpp"
#include "play/win_screen.hpp"
#include "tests/offline_mixer.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::built_sound;
using testing::OfflineMixer;

constexpr std::size_t kFrame = mix::kRate / 60;  // samples a game frame lasts
const float kFullScale = 32767.0f / 32768.0f;    // a 16-bit output's largest value

double db(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

double peak_of(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double p = 0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i)
        p = std::max(p, static_cast<double>(std::fabs(x[i])));
    return p;
}

// What the device is given: the mix through the output stage, in the backends' block size.
std::vector<float> finished(std::vector<float> x, mix::Limiter& limiter) {
    for (std::size_t at = 0; at < x.size(); at += 2 * 1024)
        limiter.process(x.data() + at, std::min<std::size_t>(1024, (x.size() - at) / 2));
    return x;
}

// ---- The limiter ---------------------------------------------------------------------------

std::vector<float> tone(double seconds, double hz, double amplitude) {
    std::vector<float> x(2 * static_cast<std::size_t>(seconds * mix::kRate));
    for (std::size_t i = 0; i < x.size() / 2; ++i) {
        const float v =
            static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * hz * i / mix::kRate));
        x[2 * i] = v;
        x[2 * i + 1] = -0.5f * v;
    }
    return x;
}

TEST(Limiter, PassesWhatIsBelowTheCeilingUntouchedOnlyLate) {
    mix::Limiter limiter;
    const std::vector<float> in = tone(1.0, 440, 0.99 * mix::ceiling_gain() / mix::kMasterGain);
    const std::vector<float> out = finished(in, limiter);
    const std::size_t late = 2 * limiter.latency();
    for (std::size_t i = 0; i + late < in.size(); ++i)
        ASSERT_EQ(out[i + late], in[i] * mix::kMasterGain) << i;
    EXPECT_EQ(limiter.lowest_gain(), 1.0f);
    EXPECT_GT(peak_of(out), 0.98 * mix::ceiling_gain()) << "not a tone near the ceiling";
}

TEST(Limiter, NothingPassesTheCeilingAndTheGainComesBackAfterAPeak) {
    struct Case {
        const char* what;
        double over_db;  // how far the loud burst goes over the ceiling
        double burst_s;  // how long it lasts
    };
    const Case cases[] = {
        {"a click 6 dB over", 6.0, 0.0005},
        {"a tone 6 dB over", 6.0, 0.3},
        {"a tone just over", 0.5, 0.3},
        {"a roar 20 dB over", 20.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double amplitude =
            mix::ceiling_gain() / mix::kMasterGain * std::pow(10.0, c.over_db / 20);
        // Quiet, loud, quiet again: the quiet part after must come back to its own level.
        std::vector<float> x = tone(0.5, 300, 0.3);
        const std::vector<float> loud = tone(c.burst_s, 2500, amplitude);
        const std::size_t burst_at = x.size();
        x.insert(x.end(), loud.begin(), loud.end());
        const std::vector<float> after = tone(1.5, 300, 0.3);
        x.insert(x.end(), after.begin(), after.end());
        mix::Limiter limiter;
        const std::vector<float> out = finished(x, limiter);
        EXPECT_LE(peak_of(out), mix::ceiling_gain());
        EXPECT_LT(limiter.lowest_gain(), 1.0f);
        // The quiet part before the burst is turned down only over the look-ahead.
        const std::size_t late = 2 * limiter.latency();
        for (std::size_t i = 0; i + 2 * (2 * limiter.latency()) < burst_at; ++i)
            ASSERT_EQ(out[i + late], x[i] * mix::kMasterGain)
                << "turned down long before the peak, at " << i;
        // A second after the burst the quiet tone is back within 0.1 dB of itself.
        const std::size_t back = burst_at + loud.size() + 2 * mix::kRate;
        EXPECT_NEAR(db(peak_of(out, back, out.size())),
                    db(peak_of(x, back - late, x.size()) * mix::kMasterGain), 0.1);
        // The gain eases down and up: no faster than over the look-ahead. (Read off
        // the output where the input is not near a zero crossing.)
        double worst_step = 0, prev = 1;
        std::size_t prev_at = 0;
        for (std::size_t i = 0; i + late < x.size(); i += 2) {
            if (std::fabs(x[i]) < 0.05f) continue;
            const double g = out[i + late] / (x[i] * mix::kMasterGain);
            worst_step = std::max(worst_step, std::fabs(g - prev) / ((i - prev_at) / 2.0));
            prev = g;
            prev_at = i;
        }
        EXPECT_LT(worst_step, 1.2 / static_cast<double>(limiter.latency() + 1));
    }
}

// ---- The busiest moment --------------------------------------------------------------------

// The loudest stretch of a song: where its biggest peak lies.
std::size_t loudest_frame(const DecodedSound& song) {
    std::size_t best = 0;
    float p = 0;
    for (std::size_t i = 0; i < song.samples.size(); ++i)
        if (std::fabs(song.samples[i]) > p) {
            p = std::fabs(song.samples[i]);
            best = i / static_cast<std::size_t>(song.channels);
        }
    return best;
}

// The peak of a mix as the limiter meets it: after the master gain.
double limiter_input_db(const std::vector<float>& x, std::size_t from = 0,
                        std::size_t to = SIZE_MAX) {
    return db(peak_of(x, from, to) * mix::kMasterGain);
}

struct Pileup {
    double before = 0;  // the peak the limiter is given
    double after = 0;
    float lowest_gain = 1;
};

// The song playing, and from `start` (frames into the song) the effects, each `stagger` game
// frames after the one before.
Pileup pile_up(const std::string& song, std::size_t start, const std::vector<std::string>& effects,
               int stagger) {
    OfflineMixer m;
    std::vector<float> x;
    m.play(song, 10, true);
    m.render(start, x);
    for (const std::string& e : effects) {
        m.play(e, 10, false);
        m.render(static_cast<std::size_t>(stagger) * kFrame, x);
    }
    m.render(mix::kRate, x);
    const std::size_t from = 2 * start;
    mix::Limiter limiter;
    const std::vector<float> out = finished(x, limiter);
    return {limiter_input_db(x, from), db(peak_of(out)), limiter.lowest_gain()};
}

TEST(SoundMix, TheBusiestMomentOfPlayStaysBelowFullScaleWithoutTheLimiter) {
    // A catch lights a segment (one of eight chimes), a break sends a chick running, an item
    // near a hen sets her off; all of that over the song, and a second break on top.
    const char* chimes[] = {"sparkle", "shimmer", "whoosh", "hop",
                            "pop",     "ding",    "strum",  "coin_chip"};
    const DecodedSound& song = built_sound("play_song");
    const std::size_t loudest = loudest_frame(song);
    double worst = -200;
    std::string worst_case;
    for (const char* chime : chimes) {
        for (int stagger : {0, 1, 2, 3, 5, 8}) {
            // Started at the song's loudest peak, and every 0.4 s around it.
            for (int k = -5; k <= 5; ++k) {
                const long at = static_cast<long>(loudest) + k * 17640 -
                                stagger * 2 * static_cast<long>(kFrame);
                const std::size_t start = static_cast<std::size_t>(std::max(0L, at));
                const Pileup p =
                    pile_up("play_song", start, {chime, "hen_cackle", "chick_cheep", "chick_cheep"},
                            stagger);
                ASSERT_LT(p.after, db(kFullScale));
                if (p.before > worst) {
                    worst = p.before;
                    worst_case = std::string("chime ") + chime + ", stagger " +
                                 std::to_string(stagger) + ", at " + std::to_string(start);
                }
            }
        }
    }
    std::printf("# the busiest moment peaks at %.2f dBFS before the limiter (%s)\n", worst,
                worst_case.c_str());
    // Headroom, not the limiter, keeps the busiest moment play makes clean: the limiter is
    // not even needed for it.
    EXPECT_LE(worst, mix::kCeilingDb) << worst_case;
}

TEST(SoundMix, EverythingAtOnceIsHeldAtTheCeiling) {
    // Far beyond what play makes: every channel busy with the loudest effects over the song.
    std::vector<std::string> all;
    for (int i = 0; i < OfflineMixer::kChannels; ++i)
        all.push_back(i % 4 == 0   ? "pop"
                      : i % 4 == 1 ? "strum"
                      : i % 4 == 2 ? "chick_cheep"
                                   : "whoosh");
    const Pileup p = pile_up("play_song", loudest_frame(built_sound("play_song")), all, 0);
    EXPECT_GT(p.before, 0.0) << "not a pile-up that would clip";
    EXPECT_LE(p.after, mix::kCeilingDb + 1e-4);
}

// ---- A whole played level ------------------------------------------------------------------

struct PlayedLevel {
    std::vector<float> mix;    // before the output stage
    std::vector<int> started;  // effects started, per frame
    int dropped = 0;
};

// Level `level` played by the human-like autoplayer with a fixed seed, heard through the
// offline mixer, until two seconds after its win or fail screen.
PlayedLevel play_level(int level, std::uint64_t seed) {
    testing::TempDir dir;
    HeadlessPlatform hp(dir.path(), seed, HeadlessPlatform::AdsMode::scripted);
    hp.device.echo_log = false;
    OfflineMixer mixer;
    const Platform own = hp.platform();
    const Platform platform{mixer, own.ads, own.device, own.storage};
    GameSession session(true, "", SkillSetting{12, 0.05, autoplay_skill_seed(seed)});
    session.start(platform, 1280, 720);
    Game& game = *session.game();
    game.state.level = level;
    game.state.group_first = group_of(level).first;
    game.state.group_last = group_of(level).last;
    game.state.lives = kFullLives;
    game.world.goto_room("play");
    game.settle_room_change();
    PlayedLevel played;
    int after_end = -1;
    for (int frame = 0; frame < 60 * 300 && after_end != 0; ++frame) {
        const int before = mixer.started();
        game.step(InputFrame{});
        hp.tick();
        mixer.render(kFrame, played.mix);
        played.started.push_back(mixer.started() - before);
        if (after_end > 0) --after_end;
        if (after_end < 0 && (game.world.exists<WinScreen>() || game.world.exists<FailScreen>()))
            after_end = 120;
    }
    played.dropped = mixer.dropped();
    return played;
}

TEST(SoundMix, APlayedLevelWithManyItemsNeverReachesFullScale) {
    // A level where items come often, so chimes, flights, hens and chicks crowd together.
    const PlayedLevel played = play_level(303, 7);
    ASSERT_GT(played.mix.size(), 2u * 60 * mix::kRate) << "the level ended within a minute";
    // Its densest stretch: the most effects started within three seconds.
    const std::size_t window = 180;
    std::size_t best_at = 0;
    int best = 0, in_window = 0;
    for (std::size_t f = 0; f < played.started.size(); ++f) {
        in_window += played.started[f];
        if (f >= window) in_window -= played.started[f - window];
        if (in_window > best) {
            best = in_window;
            best_at = f + 1 - std::min(f + 1, window);
        }
    }
    const std::size_t from = 2 * best_at * kFrame, to = from + 2 * window * kFrame;
    mix::Limiter limiter;
    const std::vector<float> out = finished(played.mix, limiter);
    std::printf(
        "# level 303: %zu s, densest 3 s at %.1f s with %d effects started (%d dropped): peak "
        "%.2f dBFS before the limiter (%.2f over the level), lowest limiter gain %.2f dB\n",
        played.mix.size() / 2 / mix::kRate, best_at / 60.0, best, played.dropped,
        limiter_input_db(played.mix, from, to), limiter_input_db(played.mix),
        db(limiter.lowest_gain()));
    EXPECT_GE(best, 8) << "no crowded stretch to speak of";
    EXPECT_LT(peak_of(out), kFullScale);
    EXPECT_LE(db(peak_of(out)), mix::kCeilingDb + 1e-4);
    // The mix has its own headroom: the limiter, if it acts at all, only takes off a little.
    EXPECT_LT(limiter_input_db(played.mix, from, to), 0.0);
    EXPECT_GT(db(limiter.lowest_gain()), -1.5);
}

// ---- Levels --------------------------------------------------------------------------------

struct Heard {
    double integrated, momentary, short_term;
};

// A sound as the player hears it: at its gain and the master gain, a mono one on both sides.
Heard heard(const std::string& name) {
    const DecodedSound& d = built_sound(name);
    std::vector<float> x(2 * d.frames());
    const float g = mix::gain_of(name) * mix::kMasterGain;
    for (std::size_t i = 0; i < d.frames(); ++i) {
        x[2 * i] = d.samples[i * static_cast<std::size_t>(d.channels)] * g;
        x[2 * i + 1] = d.samples[i * static_cast<std::size_t>(d.channels) +
                                 static_cast<std::size_t>(d.channels - 1)] *
                       g;
    }
    audiometer::LoudnessMeter m(d.rate, 2);
    m.add(x.data(), d.frames());
    return {m.integrated(), m.momentary_max(), m.short_term_max()};
}

TEST(SoundMix, EverySoundTheBuildMakesHasItsLevel) {
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(
             std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/sounds")) {
        const std::string name = f.path().stem().string();
        EXPECT_TRUE(mix::has_level(name)) << name << " would play at a level nobody chose";
        EXPECT_EQ(mix::is_music(name), built_sound(name).channels == 2) << name;
        ++files;
    }
    EXPECT_EQ(files, 18);
}

TEST(SoundMix, TheSongsAndTheJinglesAreEquallyLoudAndTheEffectsStandOutEvenly) {
    const Heard play = heard("play_song"), map = heard("map_song");
    std::printf("# as heard: play_song %.1f LUFS, map_song %.1f LUFS", play.integrated,
                map.integrated);
    // The two songs and the win and fail jingles, each taken whole.
    EXPECT_NEAR(play.integrated, map.integrated, 1.0);
    for (const char* jingle : {"win_jingle", "fail_jingle"}) {
        const Heard j = heard(jingle);
        std::printf(", %s %.1f LUFS", jingle, j.integrated);
        EXPECT_NEAR(j.integrated, (play.integrated + map.integrated) / 2, 1.5) << jingle;
    }
    std::printf("\n");
    // The effects, by their loudest 400 ms: above the songs, and none far above the rest.
    double lo = 0, hi = -200;
    for (const char* e :
         {"sparkle", "shimmer", "whoosh", "hop", "pop", "ding", "strum", "coin_chip", "hen_cackle",
          "chick_cheep", "look_out", "lets_go", "chicken_run"}) {
        const double m = heard(e).momentary;
        EXPECT_GT(m, std::max(play.integrated, map.integrated) + 2.0)
            << e << " is lost in the music";
        lo = std::min(lo, m);
        hi = std::max(hi, m);
    }
    EXPECT_LT(hi - lo, 4.0) << "some effect jumps out of the others";
    // The unlock fanfare plays over the map's song and must sit on top of it: louder than the
    // song's own loudest moment.
    for (const char* fanfare : {"sparkle", "shimmer"})
        EXPECT_GT(heard(fanfare).momentary, map.momentary + 3.0) << fanfare;
    // A song's gain is what the desktop mixer can set: a whole one of its 128 steps, at most 1.
    for (const char* song : {"play_song", "map_song"}) {
        const float g = mix::gain_of(song);
        EXPECT_LE(g, 1.0f);
        EXPECT_EQ(g * 128, std::round(g * 128)) << song;
    }
}

}  // namespace
}  // namespace eggfall
