// The SDL backend's pieces that need no window: the letterbox, the fixed-step clock, events
// turned into the game's input, and audio on SDL's dummy and disk audio drivers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/letterbox.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_gamepad.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sound_mix.hpp"
#include "platform/vorbis/ogg_vorbis.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

// ---- Letterbox -------------------------------------------------------------------------

TEST(SdlLetterbox, FitsTheViewIntoAnyOutputKeepingItsShape) {
    // The expected scale is the smaller of ow / vw and oh / vh, and each offset is half of what
    // that axis has left over. For 1280x960, 1280 / 853.33 is 1.5 and 960 / 480 is 2, so 1.5 wins
    // and (960 - 480 * 1.5) / 2 leaves bars of 120.
    struct Case {
        double vw, vh, ow, oh;
        double scale, ox, oy;
    };
    const double wide = 480.0 * 16 / 9;  // a 16:9 display's view
    // In the portrait row the width decides: 720 / 853.33 is 0.84375, which makes the view 405
    // high and leaves 437.5 above and below. The last row scales down instead of up: 0.5 turns
    // 200x100 into 100x50, with bars of 25.
    const Case cases[] = {
        {wide, 480, 1280, 720, 1.5, 0, 0},    // exact fit
        {wide, 480, 1280, 960, 1.5, 0, 120},  // taller window: bars above, below
        {wide, 480, 2560, 720, 1.5, 640, 0},  // wider window: bars at the sides
        {wide, 480, 720, 1280, 720 / wide, 0, (1280 - 405) / 2.0},  // portrait window
        {200, 100, 100, 100, 0.5, 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ow) + "x" + std::to_string(c.oh));
        const Letterbox b = fit_view(c.vw, c.vh, c.ow, c.oh);
        EXPECT_NEAR(b.scale, c.scale, 1e-9);
        EXPECT_NEAR(b.offset_x, c.ox, 1e-6);
        EXPECT_NEAR(b.offset_y, c.oy, 1e-6);
        // The view's corners land on the output's inner rectangle and come back again.
        EXPECT_NEAR(b.to_out_x(c.vw), c.ow - c.ox, 1e-6);
        // The far corner lies at offset + size * scale, which equals the output's size less one
        // bar, because the two bars on an axis are equal.
        EXPECT_NEAR(b.to_out_y(c.vh), c.oh - c.oy, 1e-6);
        EXPECT_NEAR(b.to_view_x(b.to_out_x(123.5)), 123.5, 1e-9);
    }
}

// A window can report a size of zero or less for a moment, and the ratio to it would then be zero,
// negative or not a number. The identity keeps the mapping usable in both directions.
TEST(SdlLetterbox, UnusableSizesGiveTheIdentityNotInfinity) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with everything, so a plain "not above zero" test has to be worded to
    // catch it too. Only the first pair names its type; the other braces take theirs from it.
    for (const auto& [ow, oh] : {std::pair{0.0, 720.0}, {1280.0, -1.0}, {nan, 720.0}}) {
        const Letterbox b = fit_view(853, 480, ow, oh);
        EXPECT_EQ(b.scale, 1);
        EXPECT_EQ(b.offset_x, 0);
        // Going back to the view undoes the scale, so a scale of zero would divide by zero here.
        EXPECT_TRUE(std::isfinite(b.to_view_x(10)));
    }
    // Here the output is usable and the view is not: 1280 / 0 would be infinite, and the answer is
    // the identity again.
    EXPECT_EQ(fit_view(0, 480, 1280, 720).scale, 1);
}

// ---- Input ------------------------------------------------------------------------------

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    // SDL_Event is a union whose members all begin with the type, so setting type and filling in
    // button describe one and the same event. The default which of 0 stands for a real mouse, as
    // it differs from SDL_TOUCH_MOUSEID.
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives a finger's place as a fraction of the window from 0 to 1, not in pixels. That is why
// translate_event is also handed the window's size.
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is filled in, so the mapping must go by the key's place on the keyboard and
// not by the character it types.
SDL_Event key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlInput, MouseAndTouchMapTheSameWayThroughTheLetterbox) {
    // A 16:9 view in a 1280x960 window: bars of 120 above and below.
    const double vw = 480.0 * 16 / 9;
    const Letterbox box = fit_view(vw, 480, 1280, 960);
    // Worked through the box, whose scale is 1.5: x is 640 / 1.5 = 426.67, half of the view's
    // width, and y is (480 - 120) / 1.5 = 240. The finger's 0.5 of 1280x960 is the same pixel, so
    // both must agree.
    const auto click = translate_event(mouse(SDL_MOUSEBUTTONDOWN, 640, 480), box, 1280, 960);
    const auto touch = translate_event(finger(SDL_FINGERDOWN, 0.5f, 0.5f), box, 1280, 960);
    // Both results are optionals that are dereferenced below, so an empty one has to end the test
    // here.
    ASSERT_TRUE(click && touch);
    EXPECT_EQ(click->type, InputEvent::Type::press);
    EXPECT_EQ(touch->type, InputEvent::Type::press);
    EXPECT_NEAR(click->x, vw / 2, 1e-6);
    EXPECT_NEAR(click->y, 240, 1e-6);
    EXPECT_NEAR(touch->x, click->x, 1e-6);
    EXPECT_NEAR(touch->y, click->y, 1e-6);
    // On the top bar both are above the view, not clamped onto it.
    const auto bar_click = translate_event(mouse(SDL_MOUSEBUTTONUP, 640, 60), box, 1280, 960);
    // 0.0625 of 960 is pixel 60, the same height as the click. Taking off the bar and the scale
    // gives (60 - 120) / 1.5 = -40, a negative y that tells the caller the touch was off the view.
    const auto bar_touch = translate_event(finger(SDL_FINGERUP, 0.5f, 0.0625f), box, 1280, 960);
    ASSERT_TRUE(bar_click && bar_touch);
    EXPECT_EQ(bar_click->type, InputEvent::Type::release);
    EXPECT_NEAR(bar_click->y, -40, 1e-6);
    EXPECT_NEAR(bar_touch->y, -40, 1e-4);
    // The window's own coordinates travel along unscaled, so y is still 60 here while the view's y
    // is -40.
    EXPECT_NEAR(bar_click->window_y, 60, 1e-9);
}

// SDL can make a mouse event out of each touch and marks it with SDL_TOUCH_MOUSEID. The finger
// event already stands for that touch, so letting both through would count one tap as two presses.
TEST(SdlInput, TouchMadeMouseEventsAndOtherButtonsAreDropped) {
    const Letterbox box = fit_view(100, 100, 100, 100);
    EXPECT_FALSE(
        translate_event(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), box, 100, 100));
    // The release is dropped as well as the press; otherwise one lifted finger would release
    // twice.
    EXPECT_FALSE(translate_event(mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_TOUCH_MOUSEID), box, 100, 100));
    EXPECT_FALSE(
        translate_event(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), box, 100, 100));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(translate_event(motion, box, 100, 100));
}

TEST(SdlInput, KeysMapToZonesBackAutoplayAndFullScreen) {
    // Keys have no position, so a default box and a 1x1 window are enough.
    const Letterbox box;
    // The key field counts only in rows whose type is key. The back and full-screen rows hold
    // zone0 merely to fill the place, and the loop below does not compare it.
    struct Case {
        SDL_Scancode code;
        InputEvent::Type type;
        GameKey key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_Q, InputEvent::Type::key, GameKey::zone0},
        {SDL_SCANCODE_W, InputEvent::Type::key, GameKey::zone0},
        {SDL_SCANCODE_A, InputEvent::Type::key, GameKey::zone1},
        {SDL_SCANCODE_S, InputEvent::Type::key, GameKey::zone1},
        {SDL_SCANCODE_P, InputEvent::Type::key, GameKey::zone2},
        {SDL_SCANCODE_UP, InputEvent::Type::key, GameKey::zone2},
        {SDL_SCANCODE_L, InputEvent::Type::key, GameKey::zone3},
        {SDL_SCANCODE_DOWN, InputEvent::Type::key, GameKey::zone3},
        {SDL_SCANCODE_F2, InputEvent::Type::key, GameKey::autoplay},
        // The screen's main button, as a gamepad's A presses it.
        {SDL_SCANCODE_RETURN, InputEvent::Type::key, GameKey::confirm},
        {SDL_SCANCODE_KP_ENTER, InputEvent::Type::key, GameKey::confirm},
        {SDL_SCANCODE_SPACE, InputEvent::Type::key, GameKey::confirm},
        {SDL_SCANCODE_ESCAPE, InputEvent::Type::back, GameKey::zone0},
        {SDL_SCANCODE_AC_BACK, InputEvent::Type::back, GameKey::zone0},
        {SDL_SCANCODE_F11, InputEvent::Type::fullscreen, GameKey::zone0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        const auto ev = translate_event(key(c.code), box, 1, 1);
        ASSERT_TRUE(ev);
        EXPECT_EQ(ev->type, c.type);
        if (c.type == InputEvent::Type::key) {
            EXPECT_EQ(ev->key, c.key);
        }
        // A held key repeating is not a new press.
        EXPECT_FALSE(translate_event(key(c.code, true), box, 1, 1));
    }
    // A key with no meaning in the game gives an empty result, not an event with some default key.
    EXPECT_FALSE(translate_event(key(SDL_SCANCODE_Z), box, 1, 1));
}

TEST(SdlInput, EventsGatherIntoOneFrameInOrder) {
    // The scale is 2 with no bars, so each window position is halved: the click at (20, 40)
    // becomes (10, 20), the finger at 0.5 of 200 becomes 50, and the release at 22 becomes 11.
    const Letterbox box = fit_view(100, 100, 200, 200);
    InputFrame frame;
    for (const SDL_Event& e :
         {mouse(SDL_MOUSEBUTTONDOWN, 20, 40), finger(SDL_FINGERDOWN, 0.5f, 0.5f),
          mouse(SDL_MOUSEBUTTONUP, 22, 40), key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_L),
          key(SDL_SCANCODE_F11)}) {
        if (auto ev = translate_event(e, box, 200, 200)) add_to_frame(frame, *ev);
    }
    // Mouse and finger presses share one list and keep the order in which they came, which the x
    // values 10 and 50 tell apart.
    ASSERT_EQ(frame.presses.size(), 2u);
    EXPECT_DOUBLE_EQ(frame.presses[0].x, 10);
    EXPECT_DOUBLE_EQ(frame.presses[0].y, 20);
    EXPECT_DOUBLE_EQ(frame.presses[1].x, 50);
    ASSERT_EQ(frame.releases.size(), 1u);
    EXPECT_DOUBLE_EQ(frame.releases[0].x, 11);
    EXPECT_TRUE(frame.back);
    // Escape and F11 come from the keyboard too, but they are not game keys. Only L may end up in
    // this list.
    ASSERT_EQ(frame.keys.size(), 1u);
    EXPECT_EQ(frame.keys[0], GameKey::zone3);
    EXPECT_FALSE(frame.keys_from_pad) << "a keyboard's key";
    // A gamepad's button says where it came from, so a hint can name the button.
    std::vector<InputEvent> pad;
    // The pad's events go into the same frame, after a keyboard key is already there. One key from
    // a pad is enough to turn the flag on for the whole frame.
    gamepad_button_events(SDL_CONTROLLER_BUTTON_X, pad);
    for (const InputEvent& ev : pad) add_to_frame(frame, ev);
    EXPECT_TRUE(frame.keys_from_pad);
}

// ---- Gamepads ---------------------------------------------------------------------------

std::vector<GameKey> keys_of(const std::vector<InputEvent>& events, bool& back) {
    // Splits a pad's events into the game keys, returned in the order they came, and the back
    // flag. It also checks on the way that each key is marked as coming from a pad, and fails the
    // test on any event that is neither a key nor back.
    std::vector<GameKey> keys;
    // Cleared first, so the answer depends on these events alone and not on what the caller's
    // variable held.
    back = false;
    for (const InputEvent& ev : events) {
        if (ev.type == InputEvent::Type::key) {
            keys.push_back(ev.key);
            EXPECT_TRUE(ev.from_pad);
        } else if (ev.type == InputEvent::Type::back) {
            back = true;
        } else {
            ADD_FAILURE() << "a button gave a touch";
        }
    }
    return keys;
}

TEST(SdlGamepad, ButtonsMapToPositionsStepsTheMainButtonAndBack) {
    using K = GameKey;
    // One button may give several keys, and comparing whole vectors checks their order too: A must
    // give zone1 first and confirm second. An empty list with back false means the button does
    // nothing.
    struct Case {
        SDL_GameControllerButton button;
        std::vector<GameKey> keys;
        bool back;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {K::up}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {K::down}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {K::left}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {K::right}, false},
        // The face buttons as the four positions, the diamond turned a quarter to the left.
        {SDL_CONTROLLER_BUTTON_X, {K::zone0}, false},
        {SDL_CONTROLLER_BUTTON_A, {K::zone1, K::confirm}, false},
        {SDL_CONTROLLER_BUTTON_Y, {K::zone2}, false},
        {SDL_CONTROLLER_BUTTON_B, {K::zone3, K::cancel}, false},
        {SDL_CONTROLLER_BUTTON_START, {K::confirm, K::pause}, false},
        {SDL_CONTROLLER_BUTTON_BACK, {}, true},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}, false},
        {SDL_CONTROLLER_BUTTON_GUIDE, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        std::vector<InputEvent> out;
        gamepad_button_events(static_cast<Uint8>(c.button), out);
        bool back = false;
        EXPECT_EQ(keys_of(out, back), c.keys);
        EXPECT_EQ(back, c.back);
    }
}

// A controller made by SDL itself, plugged in and out while the game runs.
class SdlGamepadDevice : public ::testing::Test {
protected:
    // Attaches a virtual pad and opens the test's own handle to it, through which buttons and axes
    // are moved. The pads object is not told directly; it learns of the pad from the event that
    // the first pump hands over.
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The pad has as many axes and buttons as SDL's controller enums have entries, because
        // press and stick use those enum values directly as the joystick's indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device_index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device_index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device_index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    // Runs even when SetUp stopped early or a test has already unplugged the pad, so each step
    // first checks that there is something left to undo.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device_index >= 0) SDL_JoystickDetachVirtual(device_index);
        // Hands the removal to pads, so that it closes its controller while the subsystem is still
        // up. The member itself is destroyed only after this method has returned.
        pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Hands every waiting event to the pads, as the desktop loop does.
    std::vector<InputEvent> pump() {
        std::vector<InputEvent> out;
        // Brings the state set on the virtual pad into SDL's event queue before the queue is
        // emptied below.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads.translate(e, out);
        // A diagonal push arrives as two axis events. The stick is asked only once the queue is
        // empty, so both axes count together and one push gives one direction, not a step for each
        // axis.
        pads.stick_events(out);
        return out;
    }
    // Returns what pushing the button down gave. The button is then let go and the queue emptied,
    // so that the next press is a change again and no leftover event reaches the next call.
    std::vector<GameKey> press(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick, b, 1);
        bool back = false;
        auto keys = keys_of(pump(), back);
        SDL_JoystickSetVirtualButton(joystick, b, 0);
        pump();
        return keys;
    }
    // Moves the stick and returns only what this move gave. The stick stays where it was put until
    // the next call, and a negative y is up, as SDL counts it.
    std::vector<GameKey> stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, y);
        bool back = false;
        return keys_of(pump(), back);
    }

    // Declared before pads, which is built with it: members are made in this order and destroyed
    // in reverse, so the log outlives the pads.
    testing::LogDevice log;
    Gamepads pads{log};
    // The values for "nothing attached" and "nothing opened", which TearDown tests for.
    int device_index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlGamepadDevice, APadPluggedInIsHeardAndOneUnpluggedIsLetGo) {
    // The pad was attached in SetUp, but its arrival is still waiting in the queue; this delivers
    // it.
    pump();
    ASSERT_EQ(pads.open_count(), 1) << "the pad is opened when it arrives";
    EXPECT_EQ(log.count_containing("game controller connected"), 1);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A),
              (std::vector<GameKey>{GameKey::zone1, GameKey::confirm}));
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), std::vector<GameKey>{GameKey::right});

    // The test unplugs the pad itself, so it resets both members, or TearDown would close and
    // detach a second time.
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_index), 0);
    device_index = -1;
    pump();
    EXPECT_EQ(pads.open_count(), 0) << "the pad is closed when it goes";
    EXPECT_EQ(log.count_containing("game controller disconnected"), 1);
}

TEST_F(SdlGamepadDevice, TheLeftStickChoosesOnceForEachDirectionItIsPushedIn) {
    pump();
    ASSERT_EQ(pads.open_count(), 1);
    // An axis runs from -32768 to 32767. A straight push of 30000 is about 92 percent of the way
    // and a diagonal of 22000 about 67 percent on each axis, while 4000 is about 12 percent.
    const Sint16 far = 30000, diag = 22000, near_centre = 4000;
    EXPECT_EQ(stick(-diag, -diag), std::vector<GameKey>{GameKey::zone0}) << "up-left";
    // The stick has moved by 500 but still points up-left, so it is the direction that is
    // remembered and not the raw values.
    EXPECT_TRUE(stick(-diag - 500, -diag).empty()) << "held in the same direction: no repeat";
    EXPECT_EQ(stick(-diag, diag), std::vector<GameKey>{GameKey::zone1}) << "down-left";
    // From down-left straight to up-right, without a stop in the middle: a new direction counts at
    // once.
    EXPECT_EQ(stick(diag, -diag), std::vector<GameKey>{GameKey::zone2}) << "up-right";
    EXPECT_EQ(stick(diag, diag), std::vector<GameKey>{GameKey::zone3}) << "down-right";
    // The stick need not come back to exactly zero; 4000 off centre already counts as let go.
    EXPECT_TRUE(stick(near_centre, 0).empty()) << "back in the middle";
    EXPECT_EQ(stick(0, -far), std::vector<GameKey>{GameKey::up});
    EXPECT_TRUE(stick(0, 0).empty());
    EXPECT_EQ(stick(0, -far), std::vector<GameKey>{GameKey::up}) << "pushed again after the middle";
    EXPECT_EQ(stick(-far, 0), std::vector<GameKey>{GameKey::left});
    // A slight push chooses nothing.
    EXPECT_TRUE(stick(0, 0).empty());
    // 12000, about 37 percent of the way, is still too little to begin a choice, whereas 30000
    // above was enough.
    EXPECT_TRUE(stick(12000, 0).empty());
}

// A press from an unknown pad must give no key, and its removal must not lower the count below
// zero. The id 77 belongs to no pad that was opened here.
TEST(SdlGamepad, EventsOfAPadNeverOpenedAreIgnored) {
    testing::LogDevice log;
    Gamepads pads{log};
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 77;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    std::vector<InputEvent> out;
    pads.translate(e, out);
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 77;
    pads.translate(e, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(pads.open_count(), 0);
}

// ---- Audio ------------------------------------------------------------------------------

// The built sounds stand in for the game's: every effect is the two-second win jingle (long
// enough to be still playing when a test asks), the songs are the songs.
class SdlAudioTest : public ::testing::Test {
protected:
    // Gives each test its own folder of sounds, so that one may overwrite a file without touching
    // the built assets. The driver is chosen here because SDL reads the variable when audio is
    // started, which happens later, when a test makes its SdlAudio.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::create_directories(assets.path() + "/sounds");
        const std::string built = std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/sounds/";
        for (const char* name : {"click", "chick_cheep", "hen_cackle", "sparkle", "whoosh"})
            fs::copy_file(built + "win_jingle.ogg", assets.path() + "/sounds/" + name + ".ogg");
        for (const char* name : {"play_song", "map_song"})
            fs::copy_file(built + name + ".ogg", assets.path() + "/sounds/" + name + ".ogg");
    }
    // The environment belongs to the whole process, so a driver left set here would carry over
    // into tests that run afterwards.
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
    testing::TempDir assets;
    testing::LogDevice device;
};

TEST_F(SdlAudioTest, PlaysStopsAndReportsWhatIsPlaying) {
    SdlAudio audio(assets.path(), device);
    // The message is built only on failure, and then the log might be empty, hence the check
    // before taking its first line.
    ASSERT_TRUE(audio.available()) << (device.lines.empty() ? "" : device.lines[0]);
    audio.play("click", 0, false);
    // A second copy of the same sound, so that stop below has two instances to end.
    audio.play("click", 0, false);
    audio.play("hen_cackle", 0, true);
    EXPECT_TRUE(audio.is_playing("click"));
    EXPECT_TRUE(audio.is_playing("hen_cackle"));
    EXPECT_FALSE(audio.is_playing("chick_cheep"));
    // stop ends every instance of the sound and nothing else.
    audio.stop("click");
    EXPECT_FALSE(audio.is_playing("click"));
    EXPECT_TRUE(audio.is_playing("hen_cackle"));
    audio.play("play_song", 10, true);
    EXPECT_TRUE(audio.is_playing("play_song"));
    // One music at a time.
    audio.play("map_song", 10, true);
    EXPECT_TRUE(audio.is_playing("map_song"));
    EXPECT_FALSE(audio.is_playing("play_song"));
    audio.stop_all();
    EXPECT_FALSE(audio.is_playing("hen_cackle"));
    EXPECT_FALSE(audio.is_playing("map_song"));
    EXPECT_TRUE(device.lines.empty());
}

TEST_F(SdlAudioTest, WhenChannelsRunOutTheLeastImportantSoundGivesWay) {
    // With two channels the third sound already has to compete. The middle argument of play is its
    // importance, where a higher number wins.
    SdlAudio audio(assets.path(), device, 2);
    ASSERT_TRUE(audio.available());
    // These two are equally important, so when sparkle arrives with 20 only their age can decide,
    // and click is the older.
    audio.play("click", 10, false);
    audio.play("chick_cheep", 10, false);
    // Less important than everything playing: dropped.
    audio.play("hen_cackle", 0, false);
    EXPECT_FALSE(audio.is_playing("hen_cackle"));
    EXPECT_TRUE(audio.is_playing("click"));
    EXPECT_TRUE(audio.is_playing("chick_cheep"));
    // More important: the oldest of the least important is cut.
    audio.play("sparkle", 20, false);
    EXPECT_TRUE(audio.is_playing("sparkle"));
    EXPECT_FALSE(audio.is_playing("click"));
    EXPECT_TRUE(audio.is_playing("chick_cheep"));
    // Equal to the least important playing: the older one gives way.
    audio.play("whoosh", 10, false);
    // At this point chick_cheep plays at 10 and sparkle at 20. A newcomer at 10 is not below the
    // lowest, so it takes the place of chick_cheep and not of sparkle.
    EXPECT_TRUE(audio.is_playing("whoosh"));
    EXPECT_FALSE(audio.is_playing("chick_cheep"));
    EXPECT_TRUE(audio.is_playing("sparkle"));
}

TEST_F(SdlAudioTest, PauseAllPausesMusicTooAndTheSystemPauseKeepsTheGames) {
    SdlAudio audio(assets.path(), device);
    ASSERT_TRUE(audio.available());
    audio.play("play_song", 10, true);
    audio.play("hen_cackle", 0, true);
    audio.pause_all();
    // Mix_PausedMusic answers for the one music, while Mix_Paused(-1) counts the paused effect
    // channels. The two are asked separately because the mixer holds music apart from its
    // channels.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 1);
    // Going to the background and back does not undo the game's own pause.
    audio.suspend();
    audio.unsuspend();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 1);
    // resume(sound) resumes that one alone.
    audio.resume("play_song");
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.resume_all();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // The background pauses everything, and coming back resumes it.
    audio.suspend();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 1);
    // A sound started while in the background waits too.
    audio.play("click", 0, false);
    // Two channels wait now: hen_cackle, paused by suspend, and click, which was started
    // afterwards.
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio.unsuspend();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(SdlAudioTest, TheBackgroundPausesTheDeviceAndKeepsEachSoundAsItWas) {
    // What the player or the game left each sound as, before a trip to the background.
    struct Case {
        const char* name;
        bool music_on;     // the player's music switch
        bool game_paused;  // the game's own pause (a dialog)
    };
    for (const Case c : {Case{"music on", true, false}, Case{"music switched off", false, false},
                         Case{"paused by the game", true, true}}) {
        SCOPED_TRACE(c.name);
        SdlAudio audio(assets.path(), device);
        ASSERT_TRUE(audio.available());
        // SDL uses 0 for "no device", and the status calls below need a real id.
        ASSERT_NE(audio.device(), 0u);
        EXPECT_EQ(SDL_GetAudioDeviceStatus(audio.device()), SDL_AUDIO_PLAYING);
        audio.play("map_song", 10, true);
        audio.play("hen_cackle", 0, true);
        // Switching music off stops it; the game then asks for it no more.
        if (!c.music_on) audio.stop("map_song");
        if (c.game_paused) audio.pause_all();
        audio.suspend();
        EXPECT_TRUE(audio.device_paused());
        // SDL is asked as well as the object's own flag, so the flag cannot claim a pause that the
        // device never got.
        EXPECT_EQ(SDL_GetAudioDeviceStatus(audio.device()), SDL_AUDIO_PAUSED);
        // The game's calls still go through while the device is held.
        audio.play("click", 0, false);
        EXPECT_TRUE(audio.is_playing("click"));
        // Stopped again before coming back, so that hen_cackle is the only effect left for the
        // count of paused channels below.
        audio.stop("click");
        audio.unsuspend();
        EXPECT_FALSE(audio.device_paused());
        EXPECT_EQ(SDL_GetAudioDeviceStatus(audio.device()), SDL_AUDIO_PLAYING);
        // Coming back restores what was there and no more: a song the player had switched off must
        // not start again.
        EXPECT_EQ(audio.is_playing("map_song"), c.music_on);
        // With no song on, the music's paused state says nothing useful, so it is checked only
        // where one plays.
        if (c.music_on) {
            EXPECT_EQ(Mix_PausedMusic(), c.game_paused ? 1 : 0);
        }
        EXPECT_TRUE(audio.is_playing("hen_cackle"));
        EXPECT_EQ(Mix_Paused(-1), c.game_paused ? 1 : 0);
    }
    // Quitting from the background lets the held device close.
    {
        // The object is destroyed at the end of this block while its device is still held. The
        // next one must then open normally and start out not paused.
        SdlAudio audio(assets.path(), device);
        audio.play("play_song", 10, true);
        audio.suspend();
        ASSERT_TRUE(audio.device_paused());
    }
    SdlAudio again(assets.path(), device);
    EXPECT_TRUE(again.available());
    EXPECT_FALSE(again.device_paused());
    EXPECT_TRUE(device.lines.empty());
}

TEST_F(SdlAudioTest, AMissingSoundIsLoggedOnceAndSilent) {
    SdlAudio audio(assets.path(), device);
    ASSERT_TRUE(audio.available());
    // Six calls with two names must leave two lines in the log: one for each name, however often
    // it is asked for.
    for (int i = 0; i < 3; ++i) {
        audio.play("look_out", 10, false);
        audio.play("../../etc/passwd", 10, false);
    }
    EXPECT_FALSE(audio.is_playing("look_out"));
    EXPECT_EQ(device.count_containing("look_out.ogg"), 1);
    EXPECT_EQ(device.count_containing("passwd"), 1);
    EXPECT_EQ(device.lines.size(), 2u);
    // Failed sounds must not disturb the rest; a good one still plays afterwards.
    audio.play("click", 0, false);
    EXPECT_TRUE(audio.is_playing("click"));
}

TEST_F(SdlAudioTest, AnUndecodableSoundIsLoggedOnceAndSilent) {
    {
        // Replaces the copy made in SetUp. The inner block closes the stream, so the whole text is
        // on disk before the audio looks for the file.
        std::ofstream junk(assets.path() + "/sounds/hen_cackle.ogg",
                           std::ios::binary | std::ios::trunc);
        // Begins with the four letters that open every Ogg page, so the file looks right at its
        // start and fails only when it is decoded.
        junk << "OggS but nothing a decoder can read";
    }
    SdlAudio audio(assets.path(), device);
    ASSERT_TRUE(audio.available());
    audio.play("hen_cackle", 0, false);
    audio.play("hen_cackle", 0, false);
    EXPECT_FALSE(audio.is_playing("hen_cackle"));
    EXPECT_EQ(device.count_containing("hen_cackle.ogg is missing or unreadable"), 1);
    EXPECT_EQ(device.lines.size(), 1u);
    audio.play("chick_cheep", 0, false);
    EXPECT_TRUE(audio.is_playing("chick_cheep"));
}

// What the device is given, read back from SDL's disk driver: the mix in 32-bit float stereo.
std::vector<float> recorded(const std::string& file) {
    // The file is raw samples with no header, left and right in turn. Reading stops at the first
    // incomplete float, and a file that cannot be opened gives an empty list.
    std::ifstream f(file, std::ios::binary);
    std::vector<float> x;
    float v;
    while (f.read(reinterpret_cast<char*>(&v), sizeof v)) x.push_back(v);
    return x;
}

TEST_F(SdlAudioTest, TheDeviceGetsEachSoundAtItsGainThroughTheOutputStage) {
    // The disk driver writes what the device would play, as fast as it can.
    const std::string out = assets.path() + "/out.raw";
    // Replaces the dummy driver chosen in SetUp, and has to come before SdlAudio is made.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    // In bytes: 2 channels * 44100 frames * 4 bytes * 3 seconds = 1,058,400.
    const std::size_t want = 2 * 44100 * sizeof(float) * 3;  // three seconds after the start
    struct Case {
        const char* sound;
        bool music;
    };
    for (const Case c : {Case{"map_song", true}, Case{"hen_cackle", false}}) {
        SCOPED_TRACE(c.sound);
        // Each case starts with no file, so the wait for a first byte and the samples read back
        // belong to this case alone.
        fs::remove(out);
        {
            SdlAudio audio(assets.path(), device);
            ASSERT_TRUE(audio.available()) << (device.lines.empty() ? "" : device.lines[0]);
            // Wait for the device to run, then play, then let it write on.
            auto size = [&] { return fs::exists(out) ? fs::file_size(out) : 0; };
            // Waits at most 2000 * 5 ms, about ten seconds, so a driver that never starts ends in
            // a failed check and not in a hang.
            for (int i = 0; i < 2000 && size() == 0; ++i) SDL_Delay(5);
            // The effect is decoded in play(), while the driver writes on: count from after.
            audio.play(c.sound, 10, c.music);
            const std::uintmax_t started = size();
            for (int i = 0; i < 6000 && size() < started + want; ++i) SDL_Delay(5);
            ASSERT_GE(size(), started + want) << "the disk driver wrote too little";
        }
        // Read only after the block above has destroyed the audio object, when nothing is being
        // written to the file any more.
        const std::vector<float> x = recorded(out);
        // The sound as decoded here, at its gain and the master gain, on both sides.
        const DecodedSound d =
            decode_ogg_vorbis_file(assets.path() + "/sounds/" + c.sound + ".ogg");
        ASSERT_EQ(d.error, "");
        const float g = mix::gain_of(c.sound) * mix::kMasterGain;
        std::size_t first = 0;
        while (first < x.size() && x[first] == 0.0f) ++first;
        // Steps back to the left sample of the frame. If the first sound is at index 7, the right
        // side of frame 3, the comparison starts at 6; otherwise left and right would be swapped
        // throughout.
        first -= first % 2;
        // The loop below reads one second, 2 * 44100 samples from first, so that much must be
        // there.
        ASSERT_LT(first + 2 * 44100, x.size()) << "nothing was heard";
        double worst = 0, peak = 0;
        for (std::size_t i = 0; i < 44100; ++i) {
            for (std::size_t ch = 0; ch < 2; ++ch) {
                // The device always gets two sides, but the file may have one channel. For mono,
                // min(ch, 0) is 0 and both sides are compared with the same sample; for stereo it
                // is ch itself.
                const float want_v =
                    d.samples[i * static_cast<std::size_t>(d.channels) +
                              std::min<std::size_t>(ch, static_cast<std::size_t>(d.channels - 1))] *
                    g;
                const float got = x[first + 2 * i + ch];
                worst = std::max(worst, static_cast<double>(std::fabs(got - want_v)));
                peak = std::max(peak, static_cast<double>(std::fabs(got)));
            }
        }
        // The desktop's decoder and ours agree to well within a 16-bit step or two.
        EXPECT_LT(worst, 2e-4) << "the device is not given the sound at its gain";
        // Without this, a recording of near silence could pass wherever the sound itself is quiet.
        EXPECT_GT(peak, 0.05);
        // Checks the whole recording and not just the compared second: no sample may go above the
        // output stage's ceiling.
        for (float v : x) ASSERT_LE(std::fabs(v), mix::ceiling_gain());
    }
    EXPECT_TRUE(device.lines.empty()) << device.lines[0];
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceEverythingIsSilentAndLoggedOnce) {
    // SDL knows no driver of this name, so starting audio fails and the object has to live on
    // without a device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio(assets.path(), device);
    EXPECT_FALSE(audio.available());
    audio.play("play_song", 10, true);
    audio.play("click", 0, false);
    audio.pause_all();
    audio.suspend();
    audio.unsuspend();
    audio.resume_all();
    audio.stop_all();
    EXPECT_FALSE(audio.is_playing("play_song"));
    EXPECT_FALSE(audio.is_playing("click"));
    // The single line is about the missing device. The calls above must add none of their own, not
    // even for the two sounds that could not be played.
    EXPECT_EQ(device.lines.size(), 1u);
    EXPECT_EQ(device.count_containing("no audio device"), 1);
}

}  // namespace
}  // namespace eggfall
