#include "play/level_clock.hpp"

#include <charconv>

#include "core/game.hpp"
#include "data/level_table.hpp"
#include "play/leftward_chicken.hpp"
#include "play/rightward_chicken.hpp"
#include "ui/hud_layout.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

namespace {
constexpr int kBlinkFrames = 10;
constexpr int kBlinkFromSeconds = 15;
}  // namespace

void LevelClock::create(Game& game) {
    const double W = game.state.VIEW_WIDTH;
    set_sprite("spr_level_clock");
    // With the other counters, in front of whatever play throws past them (kicked eggs).
    depth = kCounterDepth;
    image_speed = 0;
    // Three quarters across, in the top right quarter of the screen, clear of its neighbours.
    x = hud_row(W).timer_x;
    y = 30;
    // The time loads in the first frame, after every placed object exists.
    alarms[0] = 1;
}

void LevelClock::alarm(Game& game, int slot) {
    if (slot != 0) return;
    GameState& gs = game.state;
    const int level = record_level(gs);
    gs.time_left = F * level_table()[level].clock_seconds;
    gs.roll_speed = level_table()[level].wave_speeds[0];
}

void LevelClock::step(Game& game) {
    GameState& gs = game.state;
    bool blink_frame = false;
    if (--blink_wait <= 0) {
        blink_wait = kBlinkFrames;
        blink_frame = true;
    }
    if (gs.time_left > 0) {
        --gs.time_left;
        minutes = gs.time_left / F / 60;
        seconds = (gs.time_left / F) % 60;
        // Written in place: the string keeps its storage from frame to frame.
        char text[32];
        char* end = std::to_chars(text, text + sizeof text, minutes).ptr;
        *end++ = ':';
        end = std::to_chars(end, text + sizeof text, seconds).ptr;
        time_string.assign(text, end);
        if (blink_frame && minutes == 0 && seconds <= kBlinkFromSeconds) blink = -blink;
        change_wave(game);
    }
    // Raised every frame while the clock stands at zero, so a continue that clears it and
    // adds no time is stopped again.
    if (gs.time_left <= 0) {
        gs.time_left = 0;
        gs.stopped = true;
    }
}

void LevelClock::change_wave(Game& game) {
    GameState& gs = game.state;
    const int level = record_level(gs);
    const double W = gs.VIEW_WIDTH;
    const double H = gs.VIEW_HEIGHT;
    World& w = game.world;
    if (minutes == 1 && seconds >= 1 && seconds <= 30) {
        gs.roll_speed = level_table()[level].wave_speeds[1];
        gs.wave = 1;
        if (!wave1_sent) {
            wave1_sent = true;
            w.create<LeftwardChicken>(W + 10, H - 80);
        }
    } else if (minutes == 1 && seconds == 0) {
        gs.roll_speed = level_table()[level].wave_speeds[2];
        gs.wave = 2;
        if (!wave2_sent) {
            wave2_sent = true;
            w.create<RightwardChicken>(-10, H - 80);
        }
    } else if (minutes == 0 && seconds <= 30) {
        gs.roll_speed = level_table()[level].wave_speeds[3];
        gs.wave = 3;
        if (!wave3_sent) {
            wave3_sent = true;
            w.create<LeftwardChicken>(W + 10, H - 80);
        }
    }
}

void LevelClock::draw(Game& game, Renderer& r) {
    draw_self(r);
    // Only the colour is the clock's own; font and alignment are the shared settings.
    draw_set_colour(game, blink == 1 ? c_black : c_red);
    draw_text(game, r, x + 50, y, time_string);
}

void LevelClock::fields(FieldVisitor& v) {
    v.field("wave1_sent", wave1_sent);
    v.field("wave2_sent", wave2_sent);
    v.field("wave3_sent", wave3_sent);
    v.field("blink", blink);
    v.field("blink_wait", blink_wait);
    v.field("minutes", minutes);
    v.field("seconds", seconds);
    v.field("time_string", time_string);
}

EGGFALL_REGISTER_KIND(LevelClock);

}  // namespace eggfall
