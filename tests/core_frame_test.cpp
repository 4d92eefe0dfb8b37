// Pins the rules of one frame of the engine: alarms, the order of the phases, creation,
// destruction, freezing, room changes, ids, draw order and where presses go. Everything runs
// through Game::step on the headless platform, in a room of small test-only kinds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "core/room.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

// What the test kinds did, in the order they did it.
std::vector<std::string>* g_log = nullptr;
// A null g_log makes this a no-op. The fixture points g_log at its own log for the length of one
// test and clears it before that log is destroyed, so a handler that runs outside a test cannot
// write into freed memory.
void note(const std::string& what) {
    if (g_log) g_log->push_back(what);
}

// A 40x20 box whose origin is its top left corner, so mirroring and rotation move the box.
Sprite make_box_sprite() {
    Sprite s;
    s.name = "core_test_box";
    s.svg = "core_test_box.svg";
    s.width = 40;
    s.height = 20;
    // The rectangle is given from the origin to (40, 20), so an unscaled instance at (100, 100)
    // covers x 100 to 140 and y 100 to 120. The coordinates in the hit tests further down are
    // worked out from these two numbers.
    s.shape.type = Shape::Type::rect;
    s.shape.right = 40;
    s.shape.bottom = 20;
    return s;
}
const Sprite& box_sprite() {
    // Instances keep a pointer to their sprite, so it must outlive every room and every test. A
    // function-local static is built on first use and then keeps one address.
    static const Sprite s = make_box_sprite();
    return s;
}

// A kind whose every handler writes "tag:handler" to the log and then runs an optional hook.
class CoreTestProbe : public Instance {
    EGGFALL_KIND("core_test_probe")
public:
    std::string tag = "?";
    // Hooks are empty by default, and each handler checks its hook before calling it, so a probe
    // without hooks just logs. A hook receives the probe as an argument and need not capture it.
    std::function<void(Game&, CoreTestProbe&, int)> on_alarm;
    std::function<void(Game&, CoreTestProbe&)> on_step, on_press, on_release;
    std::function<void(Game&, CoreTestProbe&, const AdCallback&)> on_ad;
    // One list per slot, holding the frame count at each firing. A test subtracts the count it
    // read before its first frame, which gives both how often a slot fired and on which frame of
    // the test.
    std::vector<std::uint64_t> alarm_frames[kAlarms];

    void alarm(Game& g, int slot) override {
        alarm_frames[slot].push_back(g.frame_count());
        // The entry is written before the hook runs, so whatever the hook notes lands behind the
        // handler's own entry. The expected logs depend on that order, for example "mid:step"
        // followed by "mid:asked".
        note(tag + ":alarm" + std::to_string(slot));
        if (on_alarm) on_alarm(g, *this, slot);
    }
    void ad_callback(Game& g, const AdCallback& cb) override {
        // The count check keeps at() from throwing when a callback has no "type" key; such a
        // callback is logged with a question mark instead.
        note(tag + ":ad:" + (cb.count("type") ? cb.at("type") : std::string("?")));
        if (on_ad) on_ad(g, *this, cb);
    }
    void pressed(Game& g) override {
        note(tag + ":press");
        if (on_press) on_press(g, *this);
    }
    void tap_released(Game& g) override {
        note(tag + ":release");
        if (on_release) on_release(g, *this);
    }
    void key_pressed(Game&, GameKey) override { note(tag + ":key"); }
    void step(Game& g) override {
        note(tag + ":step");
        if (on_step) on_step(g, *this);
    }
    void draw(Game& g, Renderer& r) override {
        note(tag + ":draw");
        // The base call does the real drawing. Without it the log would still show ":draw", but
        // the recording renderer would have no sprites for the tests to look at.
        Instance::draw(g, r);
    }
};
EGGFALL_REGISTER_KIND(CoreTestProbe);

// A second kind, so that kind-wise queries and unfreezing can be told apart.
class CoreTestOther : public Instance {
    EGGFALL_KIND("core_test_other")
public:
    std::string tag = "?";
    void step(Game&) override { note(tag + ":step"); }
};
EGGFALL_REGISTER_KIND(CoreTestOther);

// A kind with no handler of its own.
class CoreTestPlain : public Instance {
    // This kind exists for the check on kind_info at the end of the recycled storage test: it
    // overrides no step, so its steps flag must be false.
    EGGFALL_KIND("core_test_plain")
public:
};
EGGFALL_REGISTER_KIND(CoreTestPlain);

// A kind whose creation leaves marks its creator can look for at once.
int g_children_created = 0;
int g_children_freed = 0;
class CoreTestChild : public Instance {
    EGGFALL_KIND("core_test_child")
public:
    // Counts the moment the object really ends, which is later than the call to destroy. Comparing
    // this counter with destroyed() tells an instance that is merely marked from one that is gone.
    ~CoreTestChild() override { ++g_children_freed; }
    // Leaves a mark in each place a creator could look: a field, a global counter, the game state,
    // an alarm and the log. If creation were put off until later, the creator's checks right after
    // create would fail on all of them.
    void create(Game& g) override {
        made = true;
        ++g_children_created;
        g.state.coins += 7;
        alarms[0] = 2;
        note("child:create");
    }
    void step(Game&) override { note("child:step"); }
    void alarm(Game& g, int slot) override {
        // The frame count goes into the entry because this kind has no alarm_frames list; a test
        // looks for the exact string, such as "child:alarm0@" followed by the expected frame.
        note("child:alarm" + std::to_string(slot) + "@" + std::to_string(g.frame_count()));
    }
    bool made = false;
};
EGGFALL_REGISTER_KIND(CoreTestChild);

// The rooms' contents are chosen by each test.
std::function<void(Game&)> g_build_a;
// Rooms are registered once as plain functions, which cannot capture a test's variables. These two
// globals carry the test's own builder to them, and an empty one yields an empty room.
std::function<void(Game&)> g_build_b;
void build_room_a(Game& g) {
    if (g_build_a) g_build_a(g);
}
void build_room_b(Game& g) {
    // Logged before the builder runs, so a test can tell that the room was really built and not
    // just named as the current one.
    note("room_b:built");
    if (g_build_b) g_build_b(g);
}
EGGFALL_REGISTER_ROOM("core_test_room", build_room_a);
EGGFALL_REGISTER_ROOM("core_test_room_b", build_room_b);

// Gives each test a game of its own on the headless platform, with helpers to open a room, run
// frames, make probes and read the log. The log, the builders and the child counters are reached
// through globals, so two of these fixtures must not be alive at once.
class CoreFrame : public ::testing::Test {
protected:
    CoreFrame() : hp(dir.path(), 7), platform(hp.platform()), game(platform) {
        hp.device.echo_log = false;
        game.state.VIEW_WIDTH = 800;
        game.state.VIEW_HEIGHT = 480;
        g_log = &log;
        // The counters are globals and outlive a fixture, so they are reset here; otherwise
        // children from an earlier test in the same process would be counted again.
        g_children_created = 0;
        g_children_freed = 0;
    }
    ~CoreFrame() override {
        // This body runs before the members are destroyed, so nothing can note into the log while
        // the game is torn down. The builders are dropped too, because they capture locals of a
        // test body that has already returned.
        g_log = nullptr;
        g_build_a = nullptr;
        g_build_b = nullptr;
    }

    // Builds the room at once, outside any frame, so the instances made by the builder can be used
    // as soon as this returns. Opening the room again replaces its instances, which lets a test
    // loop over cases; a persistent instance survives that and has to be destroyed by the test.
    // The log is cleared last, so entries made while building do not show up.
    void open(std::function<void(Game&)> build) {
        g_build_a = std::move(build);
        game.world.goto_room("core_test_room");
        game.settle_room_change();
        log.clear();
    }
    // The same input is given to each of the n frames, so a tap passed with n above 1 would be
    // repeated. The tests that pass input therefore run a single frame.
    void frames(int n, const InputFrame& in = {}) {
        for (int i = 0; i < n; ++i) game.step(in);
    }
    // Tag and sprite are set after create returns, which is early enough because no phase runs in
    // between. The world owns the probe; the pointer is good until the instance is freed at the
    // end of a frame or by a room change.
    CoreTestProbe* probe(const std::string& tag, double x = 0, double y = 0) {
        auto* p = game.world.create<CoreTestProbe>(x, y);
        p->tag = tag;
        p->sprite = &box_sprite();
        return p;
    }
    // The log entries of one tag, in order.
    std::vector<std::string> of(const std::string& tag) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match at the start of the entry alone, so this
        // is a prefix test. The colon is part of the prefix, so asking for "p" does not also
        // return entries of "parent" or "p1".
        for (const auto& e : log)
            if (e.rfind(tag + ":", 0) == 0) out.push_back(e);
        return out;
    }
    bool logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

    // Declaration order matters here: members are built from top to bottom and destroyed in
    // reverse. The directory must exist before the headless platform that takes its path, the
    // platform before the game, and the log outlives the game whose handlers write to it.
    std::vector<std::string> log;
    testing::TempDir dir;
    HeadlessPlatform hp;
    Platform platform;
    Game game;
};

// Press and release arrive in the same frame at the same point, so one step runs both touch
// phases.
InputFrame tap_at(double x, double y) {
    InputFrame in;
    in.presses.push_back({x, y});
    in.releases.push_back({x, y});
    return in;
}

// ---------------------------------------------------------------------------------------------
// Alarms

TEST_F(CoreFrame, AlarmSetToNFiresExactlyNFramesLaterWhereverItIsSet) {
    struct Case {
        int n;
        int set_on_frame;  // 0: while the room is built; otherwise in that frame's step
    };
    // Case{4, 3} is set in the step of frame 3, when that frame's alarm phase is already over. It
    // counts on frames 4, 5, 6 and 7 and fires on frame 7, which is 3 + 4. An alarm set while the
    // room is built counts from frame 1, so Case{1, 0} fires there.
    for (const Case c :
         {Case{1, 0}, Case{2, 0}, Case{5, 0}, Case{60, 0}, Case{1, 3}, Case{4, 3}, Case{30, 10}}) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " set on frame " +
                     std::to_string(c.set_on_frame));
        CoreTestProbe* p = nullptr;
        open([&](Game&) {
            p = probe("p");
            if (c.set_on_frame == 0) p->alarms[4] = c.n;
        });
        const std::uint64_t start = game.frame_count();
        // The difference is at least 1 during a step, so for the cases with set_on_frame 0 this
        // hook does nothing and the alarm set by the builder stands alone.
        p->on_step = [&](Game& g, CoreTestProbe& self) {
            if (g.frame_count() - start == static_cast<std::uint64_t>(c.set_on_frame))
                self.alarms[4] = c.n;
        };
        // The 20 frames beyond the due one would show a second firing, or a late one.
        frames(c.set_on_frame + c.n + 20);
        ASSERT_EQ(p->alarm_frames[4].size(), 1u) << "fires once and stops";
        EXPECT_EQ(p->alarm_frames[4][0] - start, static_cast<std::uint64_t>(c.set_on_frame + c.n));
        EXPECT_FALSE(p->alarm_running(4));
    }
}

TEST_F(CoreFrame, AlarmSlotsOfOneInstanceFireInSlotOrderInTheSameFrame) {
    CoreTestProbe* p = nullptr;
    open([&](Game&) {
        p = probe("p");
        // Set in scrambled order: the order of setting must not matter.
        for (int slot : {7, 2, 11, 0, 5, 9, 1, 10, 3, 8, 6, 4}) p->alarms[slot] = 3;
    });
    frames(3);
    std::vector<std::string> want;
    for (int slot = 0; slot < kAlarms; ++slot) want.push_back("p:alarm" + std::to_string(slot));
    // The probe steps in all three frames, and those entries would sit around the alarms. With
    // them removed, the log must hold the twelve alarms from slot 0 to slot 11 and nothing else.
    log.erase(std::remove(log.begin(), log.end(), "p:step"), log.end());
    EXPECT_EQ(log, want);
    for (int slot = 0; slot < kAlarms; ++slot) EXPECT_EQ(p->alarm_frames[slot].size(), 1u);
}

TEST_F(CoreFrame, AlarmsOfManyInstancesFireInCreationOrderHoweverTheyStarted) {
    // Started newest first, over several frames, one stopped and started again and one
    // destroyed with its alarm running: they still fire in the order the instances were made,
    // each once.
    std::vector<CoreTestProbe*> p;
    open([&](Game&) {
        for (const char* tag : {"a", "b", "c", "d", "e"}) p.push_back(probe(tag));
    });
    // All fire on frame 6 of the test.
    p[4]->alarms[2] = 6;
    frames(1);
    p[2]->alarms[2] = 5;
    p[3]->alarms[2] = 5;
    frames(1);
    p[0]->alarms[2] = 4;
    // Setting -1 stops a running alarm. This one is started again a frame later with 3, so it must
    // fire once, on the new count, and still take the place its creation order gives it.
    p[2]->alarms[2] = -1;
    p[3]->alarms[2] = 4;
    frames(1);
    p[2]->alarms[2] = 3;
    p[1]->alarms[2] = 3;
    // Destroyed with 3 frames left on its alarm, which would have come due with the others. "d"
    // must be missing from the log without disturbing the order of the rest.
    game.world.destroy(p[3]);
    log.clear();
    frames(3);
    log.erase(std::remove_if(log.begin(), log.end(),
                             [](const std::string& e) { return e.find(":step") != e.npos; }),
              log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"a:alarm2", "b:alarm2", "c:alarm2", "e:alarm2"}));
    frames(10);
    // Index 3 is left out because that probe has been freed and its pointer may no longer be read.
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(p[static_cast<size_t>(i)]->alarm_frames[2].size(), 1u);
}

TEST_F(CoreFrame, AlarmIsRunningExactlyWhileItsCountIsAboveZero) {
    CoreTestProbe* p = nullptr;
    open([&](Game&) {
        p = probe("p");
        p->alarms[0] = -1;
        p->alarms[1] = 0;
        p->alarms[2] = 1;
        p->alarms[3] = 2;
    });
    EXPECT_FALSE(p->alarm_running(0));
    EXPECT_FALSE(p->alarm_running(1));
    EXPECT_TRUE(p->alarm_running(2));
    EXPECT_TRUE(p->alarm_running(3));
    frames(1);
    EXPECT_FALSE(p->alarm_running(2)) << "an alarm that fired has stopped";
    EXPECT_TRUE(p->alarm_running(3));
    frames(1);
    EXPECT_FALSE(p->alarm_running(3));
    frames(5);
    EXPECT_TRUE(p->alarm_frames[0].empty()) << "an alarm at -1 never fires";
    EXPECT_TRUE(p->alarm_frames[1].empty()) << "an alarm at 0 is not running and never fires";
    EXPECT_EQ(p->alarm_frames[2].size(), 1u);
    EXPECT_EQ(p->alarm_frames[3].size(), 1u);
}

TEST_F(CoreFrame, AlarmHandlerThatReArmsItselfKeepsFiring) {
    CoreTestProbe* p = nullptr;
    open([&](Game&) {
        p = probe("p");
        p->alarms[6] = 3;
    });
    const std::uint64_t start = game.frame_count();
    // The count has already run out when the handler is called, so the handler can set the same
    // slot again without the engine clearing the new value afterwards.
    p->on_alarm = [](Game&, CoreTestProbe& self, int slot) {
        if (slot == 6) {
            EXPECT_FALSE(self.alarm_running(6)) << "the handler sees its own alarm stopped";
            self.alarms[6] = 3;
        }
    };
    // Firing falls on frames 3, 6, 9 and 12. The thirteenth frame takes one off the last count, so
    // the alarm is still running at the end with 2 left.
    frames(13);
    ASSERT_EQ(p->alarm_frames[6].size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p->alarm_frames[6][i] - start, 3u * (i + 1));
    EXPECT_TRUE(p->alarm_running(6));
}

// Setting an alarm inside the alarm phase must not let it count in that same frame: the count
// starts with the next frame, whichever slot or instance set it.
TEST_F(CoreFrame, AlarmSetFromAnotherAlarmHandlerCountsFromTheNextFrame) {
    // A later slot of the same instance.
    {
        CoreTestProbe* p = nullptr;
        open([&](Game&) {
            p = probe("p");
            p->alarms[0] = 2;
        });
        const std::uint64_t start = game.frame_count();
        p->on_alarm = [](Game&, CoreTestProbe& self, int slot) {
            // Slot 5 comes after slot 0 in the same pass, so a loop that simply counted down
            // whatever it found would take this 1 to zero at once and fire it on frame 2.
            if (slot == 0) self.alarms[5] = 1;
        };
        frames(6);
        ASSERT_EQ(p->alarm_frames[5].size(), 1u);
        EXPECT_EQ(p->alarm_frames[5][0] - start, 3u) << "set to 1 on frame 2, fires on frame 3";
    }
    // Another instance, created before or after the one that sets it.
    for (bool target_first : {true, false}) {
        SCOPED_TRACE(target_first ? "target created first" : "target created second");
        CoreTestProbe* setter = nullptr;
        CoreTestProbe* target = nullptr;
        open([&](Game&) {
            if (target_first) target = probe("target");
            setter = probe("setter");
            if (!target_first) target = probe("target");
            setter->alarms[0] = 2;
        });
        const std::uint64_t start = game.frame_count();
        setter->on_alarm = [&](Game&, CoreTestProbe&, int) { target->alarms[1] = 3; };
        frames(8);
        ASSERT_EQ(target->alarm_frames[1].size(), 1u);
        EXPECT_EQ(target->alarm_frames[1][0] - start, 5u) << "set to 3 on frame 2";
    }
}

TEST_F(CoreFrame, FrozenAlarmsStandStillAndResumeWhereTheyStood) {
    CoreTestProbe* p = nullptr;
    open([&](Game&) {
        p = probe("p");
        p->alarms[0] = 5;
        p->alarms[11] = 8;
    });
    const std::uint64_t start = game.frame_count();
    frames(2);
    // Two frames have taken the counts from 5 to 3 and from 8 to 6. The frame count goes on during
    // the 50 frozen frames but the alarms do not, so after the thaw they fire on frames 52 + 3 and
    // 52 + 6.
    game.world.freeze_all();
    frames(50);
    EXPECT_TRUE(p->alarm_frames[0].empty());
    EXPECT_EQ(p->alarms[0], 3);
    EXPECT_EQ(p->alarms[11], 6);
    game.world.unfreeze_all();
    frames(10);
    ASSERT_EQ(p->alarm_frames[0].size(), 1u);
    EXPECT_EQ(p->alarm_frames[0][0] - start, 52u + 3u);
    ASSERT_EQ(p->alarm_frames[11].size(), 1u);
    EXPECT_EQ(p->alarm_frames[11][0] - start, 52u + 6u);
}

TEST_F(CoreFrame, InstanceFrozenByItsOwnAlarmKeepsItsLaterSlotsForLater) {
    CoreTestProbe* p = nullptr;
    CoreTestProbe* keeper = nullptr;
    open([&](Game&) {
        p = probe("p");
        keeper = probe("keeper");
        p->alarms[0] = 1;
        p->alarms[1] = 1;
        p->alarms[2] = 4;
    });
    p->on_alarm = [&](Game& g, CoreTestProbe&, int slot) {
        // The probe freezes itself in the middle of its own run through the slots. The handler
        // finishes, but slot 1, due in this very frame, must neither count nor fire, and the
        // probe's step is skipped as well.
        if (slot == 0) g.world.freeze_all_except(keeper);
    };
    frames(1);
    EXPECT_EQ(of("p"), (std::vector<std::string>{"p:alarm0"}));
    EXPECT_EQ(p->alarms[1], 1) << "the slot due this frame did not count";
    EXPECT_EQ(p->alarms[2], 4);
    frames(20);
    EXPECT_EQ(of("p"), (std::vector<std::string>{"p:alarm0"}));
    game.world.unfreeze_all();
    log.clear();
    // The first frame after the thaw takes slot 1 from 1 to zero, so it fires, and slot 2 from 4
    // to 3. The three frames that follow bring slot 2 to zero.
    frames(1);
    EXPECT_EQ(of("p"), (std::vector<std::string>{"p:alarm1", "p:step"}));
    frames(3);
    EXPECT_EQ(p->alarm_frames[2].size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The order of one frame

TEST_F(CoreFrame, PhasesRunInOrderAndInstancesInCreationOrderWithinEach) {
    // Created right to left, so an order by position would differ from creation order.
    open([&](Game&) {
        // Boxes 40 wide and stretched ten times reach from 300 to 700, from 200 to 600 and from
        // 100 to 500, so x 400 lies in all three.
        for (const auto& [tag, x] : {std::pair{"a", 300.0}, {"b", 200.0}, {"c", 100.0}}) {
            CoreTestProbe* p = probe(tag, x, 100);
            p->alarms[0] = 1;
            p->image_xscale = 10;  // every box covers the tap at (400, 110)
        }
    });
    // Two callbacks in one frame show which loop is the outer one: every instance receives the
    // first callback before any instance receives the second.
    hp.scripted_ads.queue({{"type", "first"}});
    hp.scripted_ads.queue({{"type", "second"}});
    InputFrame in = tap_at(400, 110);
    in.keys.push_back(GameKey::zone2);
    frames(1, in);
    RecordingRenderer r;
    // Drawing is a call of its own and not part of step, so the test makes it here to get the last
    // group of entries.
    game.draw(r);
    const std::vector<std::string> want{"a:alarm0",    "b:alarm0",    "c:alarm0",     //
                                        "a:ad:first",  "b:ad:first",  "c:ad:first",   //
                                        "a:ad:second", "b:ad:second", "c:ad:second",  //
                                        "a:press",     "b:press",     "c:press",      //
                                        "a:release",   "b:release",   "c:release",    //
                                        "a:key",       "b:key",       "c:key",        //
                                        "a:step",      "b:step",      "c:step",       //
                                        "a:draw",      "b:draw",      "c:draw"};
    EXPECT_EQ(log, want);
}

TEST_F(CoreFrame, CreationRunsAtOnceBeforeTheCreatorGoesOn) {
    CoreTestProbe* spawner = nullptr;
    open([&](Game&) { spawner = probe("spawner"); });
    CoreTestChild* seen = nullptr;
    spawner->on_step = [&](Game& g, CoreTestProbe&) {
        // The hook runs on every frame, and the three further frames would make more children and
        // upset the counts checked below.
        if (seen) return;
        note("spawner:before");
        // By the time create returns, the child's own create handler has run and the child can be
        // found by kind and by id. Code that reads the new instance on the next line relies on
        // this.
        seen = g.world.create<CoreTestChild>(10, 20);
        note("spawner:after");
        EXPECT_TRUE(seen->made);
        EXPECT_EQ(g_children_created, 1);
        EXPECT_EQ(g.state.coins, 7);
        EXPECT_EQ(g.world.count<CoreTestChild>(), 1);
        EXPECT_EQ(g.world.first<CoreTestChild>(), seen);
        EXPECT_EQ(g.world.find<CoreTestChild>(seen->id()), seen);
        EXPECT_EQ(seen->x, 10);
        EXPECT_EQ(seen->y, 20);
    };
    const std::uint64_t start = game.frame_count();
    frames(1);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"spawner:step", "spawner:before", "child:create",
                                        "spawner:after"}));
    // The child's alarm, set in its creation, counts from the next frame.
    frames(3);
    // Created in the step of frame 1 with a count of 2, the alarm counts on frames 2 and 3 and
    // fires on frame 3.
    EXPECT_TRUE(logged("child:alarm0@" + std::to_string(start + 3)));
}

TEST_F(CoreFrame, SelfDestroyingInstanceFinishesItsHandlerThenRunsNothing) {
    CoreTestProbe* victim = nullptr;
    CoreTestProbe* watcher = nullptr;
    InstanceId victim_id = kNoInstance;
    open([&](Game&) {
        victim = probe("victim", 50, 50);
        watcher = probe("watcher", 500, 400);
        // All three slots are due in the same frame and slot 1 destroys the instance. Slot 0 shows
        // that the earlier slot ran, and the missing slot 2 shows that the later one was dropped.
        victim->alarms[0] = 1;
        victim->alarms[1] = 1;
        victim->alarms[2] = 1;
        victim_id = victim->id();
    });
    victim->on_alarm = [&](Game& g, CoreTestProbe& self, int slot) {
        if (slot != 1) return;
        g.world.destroy(&self);
        self.x = 60;  // the handler goes on after destroying
        note("victim:alarm1:end");
    };
    // The watcher steps after the victim was destroyed but in the same frame, so its hook sees the
    // state in between: the object is still in memory, yet no query may return it.
    watcher->on_step = [&](Game& g, CoreTestProbe&) {
        EXPECT_EQ(g.world.count<CoreTestProbe>(), 1);
        EXPECT_EQ(g.world.first<CoreTestProbe>(), watcher);
        EXPECT_EQ(g.world.find(victim_id), nullptr);
        EXPECT_EQ(g.world.at_point<CoreTestProbe>(70, 60), nullptr);
        EXPECT_EQ(g.world.instance_at(70, 60), nullptr);
        int seen = 0;
        g.world.each<CoreTestProbe>([&](CoreTestProbe&) { ++seen; });
        EXPECT_EQ(seen, 1);
    };
    // The victim's box covers the tap, both at its first place and after the move to x 60. If
    // destroyed instances still took touches, a press entry would appear in its log.
    frames(1, tap_at(70, 60));
    EXPECT_EQ(of("victim"),
              (std::vector<std::string>{"victim:alarm0", "victim:alarm1", "victim:alarm1:end"}));
    EXPECT_EQ(game.world.find_any(victim_id), nullptr) << "freed at the end of the frame";
    RecordingRenderer r;
    game.draw(r);
    ASSERT_EQ(r.sprites.size(), 1u);
    // The one sprite drawn stands at x 500, so it belongs to the watcher and not to the victim.
    EXPECT_EQ(r.sprites[0].x, 500);
}

TEST_F(CoreFrame, DestroyedInstanceIsFreedOnlyAtTheEndOfTheFrame) {
    CoreTestProbe* killer = nullptr;
    CoreTestProbe* after = nullptr;
    CoreTestChild* child = nullptr;
    open([&](Game& g) {
        // Creation order is the point here: the killer steps before the child, so the child loses
        // its turn, and the last probe steps after both, while the child is marked but not yet
        // freed.
        killer = probe("killer");
        child = g.world.create<CoreTestChild>(0, 0);
        after = probe("after");
    });
    killer->on_step = [&](Game& g, CoreTestProbe&) { g.world.destroy(child); };
    after->on_step = [&](Game& g, CoreTestProbe&) {
        // The memory must still be there for anyone holding the pointer this frame.
        EXPECT_EQ(g_children_freed, 0);
        EXPECT_TRUE(child->destroyed());
        EXPECT_FALSE(g.world.exists<CoreTestChild>());
    };
    // One frame is all this setup allows, since the killer's hook would use the freed child in a
    // second one.
    frames(1);
    EXPECT_FALSE(logged("child:step")) << "destroyed before its turn, it does not step";
    EXPECT_EQ(g_children_freed, 1);
}

// ---------------------------------------------------------------------------------------------
// Freezing

TEST_F(CoreFrame, FrozenInstanceIsNotFoundByAnyQuery) {
    CoreTestProbe* p = nullptr;
    CoreTestOther* mover = nullptr;
    open([&](Game& g) {
        p = probe("p", 100, 100);
        mover = g.world.create<CoreTestOther>(100, 300);  // the moving shape of overlap_at
        mover->sprite = &box_sprite();
    });
    const InstanceId id = p->id();
    struct Query {
        const char* name;
        std::function<bool(World&)> finds_p;
    };
    // Each query is aimed at p's box, x 100 to 140 and y 100 to 120. The circle's centre is about
    // 14.1 from the corner at (100, 100), within its radius of 15. The mover shifted by (5, -195)
    // stands at (105, 105) and overlaps the box. The vertical segment at x 120 ends at y 105, five
    // below the top edge.
    const std::vector<Query> queries{
        {"each",
         [&](World& w) {
             bool seen = false;
             w.each<CoreTestProbe>([&](CoreTestProbe& i) { seen |= &i == p; });
             return seen;
         }},
        {"first", [&](World& w) { return w.first<CoreTestProbe>() == p; }},
        {"count", [&](World& w) { return w.count<CoreTestProbe>() == 1; }},
        {"exists", [&](World& w) { return w.exists<CoreTestProbe>(); }},
        {"find", [&](World& w) { return w.find(id) == p; }},
        {"find<T>", [&](World& w) { return w.find<CoreTestProbe>(id) == p; }},
        {"at_point", [&](World& w) { return w.at_point<CoreTestProbe>(110, 110) == p; }},
        {"point_in_shape",
         [&](World& w) { return w.point_in_shape<CoreTestProbe>(110, 110) == p; }},
        {"circle_meets", [&](World& w) { return w.circle_meets<CoreTestProbe>(90, 90, 15) == p; }},
        {"overlap_at", [&](World& w) { return w.overlap_at<CoreTestProbe>(*mover, 5, -195) == p; }},
        {"vertical_segment_meets",
         [&](World& w) { return w.vertical_segment_meets<CoreTestProbe>(120, 0, 105) == p; }},
        {"instance_at", [&](World& w) { return w.instance_at(110, 110) == p; }},
    };
    // Every query must find p first; otherwise its failure to do so after the freeze would prove
    // nothing.
    for (const auto& q : queries) EXPECT_TRUE(q.finds_p(game.world)) << q.name << " while active";
    // The mover stays active because overlap_at uses its shape, so the state of p is what changes
    // between the two passes.
    game.world.freeze_all_except(mover);
    for (const auto& q : queries) EXPECT_FALSE(q.finds_p(game.world)) << q.name << " while frozen";
    EXPECT_EQ(game.world.find_any(id), p) << "a frozen instance still exists";
}

TEST_F(CoreFrame, FrozenInstanceIsNotSteppedDrawnOrPressed) {
    CoreTestProbe* frozen = nullptr;
    open([&](Game&) {
        probe("live", 100, 100);
        frozen = probe("frozen", 100, 100);
        // Due in the frame that runs below, so a frozen instance that still counted its alarms
        // would give itself away in the log.
        frozen->alarms[0] = 1;
    });
    hp.scripted_ads.queue({{"type", "loaded"}});
    // The first probe is the oldest one, "live". Both stand on the same spot, so the tap would
    // reach the frozen one too if freezing did not keep it out.
    game.world.freeze_all_except(game.world.first<CoreTestProbe>());
    InputFrame in = tap_at(110, 110);
    in.keys.push_back(GameKey::zone0);
    frames(1, in);
    RecordingRenderer r;
    game.draw(r);
    EXPECT_TRUE(of("frozen").empty()) << ::testing::PrintToString(of("frozen"));
    EXPECT_EQ(of("live"), (std::vector<std::string>{"live:ad:loaded", "live:press", "live:release",
                                                    "live:key", "live:step", "live:draw"}));
    EXPECT_EQ(r.sprites.size(), 1u);
}

TEST_F(CoreFrame, InstancesCreatedAfterAFreezeAreActive) {
    open([&](Game&) { probe("old"); });
    game.world.freeze_all();
    // A freeze marks the instances present at that moment and is not a state of the world, so one
    // made later takes part from the start while "old" stays still.
    CoreTestProbe* fresh = probe("fresh");
    EXPECT_TRUE(fresh->active());
    EXPECT_EQ(game.world.first<CoreTestProbe>(), fresh);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"fresh:step"}));
}

TEST_F(CoreFrame, FreezeAllExceptKeepsExactlyOneAndUnfreezeKindOnlyThatKind) {
    CoreTestProbe* keep = nullptr;
    open([&](Game& g) {
        probe("p1");
        keep = probe("keep");
        probe("p3");
        g.world.create<CoreTestOther>(0, 0)->tag = "o1";
        g.world.create<CoreTestOther>(0, 0)->tag = "o2";
    });
    game.world.freeze_all();
    game.world.freeze_all_except(keep);  // also wakes the one kept if it was frozen
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"keep:step"}));

    log.clear();
    // Waking one kind must leave the rest as it was: "p1" and "p3" stay frozen and "keep" stays
    // active.
    game.world.unfreeze_kind<CoreTestOther>();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"keep:step", "o1:step", "o2:step"}));

    log.clear();
    game.world.freeze_all();
    game.world.unfreeze_kind<CoreTestProbe>();
    frames(1);
    // After being frozen and woken at different times, the probes still step in the order they
    // were made.
    EXPECT_EQ(log, (std::vector<std::string>{"p1:step", "keep:step", "p3:step"}));
}

// ---------------------------------------------------------------------------------------------
// Room changes

TEST_F(CoreFrame, RoomChangeAskedInAnyHandlerCutsTheOldRoomsFrame) {
    struct Case {
        const char* handler;
        // Each list holds everything "first", "mid" and "last" did up to the end of the asking
        // handler. Whatever would have followed in that frame, in the same phase or a later one,
        // must be missing, so "last" does not appear in the phase that was cut.
        std::vector<std::string> old_room_ran;  // what the old room did in the cut frame
    };
    const std::vector<Case> cases{
        // Slot 2 is due too: the asker's own later slot does not fire after the cut.
        {"alarm", {"first:alarm0", "first:alarm2", "mid:alarm0", "mid:asked"}},
        {"ad",
         {"first:alarm1", "mid:alarm1", "last:alarm1", "first:ad:go", "mid:ad:go", "mid:asked"}},
        {"press",
         {"first:alarm1", "mid:alarm1", "last:alarm1", "first:ad:go", "mid:ad:go", "last:ad:go",
          "first:press", "mid:press", "mid:asked"}},
        {"release",
         {"first:alarm1", "mid:alarm1", "last:alarm1", "first:ad:go", "mid:ad:go", "last:ad:go",
          "first:press", "mid:press", "last:press", "first:release", "mid:release", "mid:asked"}},
        {"step",
         {"first:alarm1", "mid:alarm1", "last:alarm1", "first:ad:go", "mid:ad:go", "last:ad:go",
          "first:press", "mid:press", "last:press", "first:release", "mid:release", "last:release",
          "first:key", "mid:key", "last:key", "first:step", "mid:step", "mid:asked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        const std::string handler = c.handler;
        std::vector<InstanceId> old_ids;
        CoreTestProbe* keeper = nullptr;
        open([&](Game& g) {
            for (const char* tag : {"first", "mid", "last"}) {
                CoreTestProbe* p = probe(tag, 100, 100);
                // The alarm case makes slots 0 and 2 due, so the cut falls between two slots of
                // one instance. The other cases use slot 1, which shows that the alarm phase was
                // complete before the phase under test.
                if (handler == "alarm") {
                    p->alarms[0] = 1;
                    p->alarms[2] = 1;
                } else {
                    p->alarms[1] = 1;
                }
                old_ids.push_back(p->id());
            }
            // The keeper is not added to old_ids, because that list is expected to be gone after
            // the change while the keeper must live on.
            keeper = probe("keeper", 100, 100);
            keeper->persistent = true;
            old_ids.push_back(g.world.create<CoreTestOther>(0, 0)->id());
        });
        CoreTestProbe* mid = game.world.find<CoreTestProbe>(old_ids[1]);
        // goto_room records the wish and returns; the old room is left after the handler has
        // finished, which is why this note still reaches the log.
        auto ask = [](Game& g, CoreTestProbe&) {
            g.world.goto_room("core_test_room_b");
            note("mid:asked");  // the asking handler itself finishes
        };
        if (handler == "alarm") mid->on_alarm = [&](Game& g, CoreTestProbe& s, int) { ask(g, s); };
        if (handler == "ad")
            mid->on_ad = [&](Game& g, CoreTestProbe& s, const AdCallback&) { ask(g, s); };
        if (handler == "press") mid->on_press = ask;
        if (handler == "release") mid->on_release = ask;
        if (handler == "step") mid->on_step = ask;
        g_build_b = [&](Game& g) { g.world.create<CoreTestOther>(0, 0)->tag = "newbie"; };

        hp.scripted_ads.queue({{"type", "go"}});
        InputFrame in = tap_at(110, 110);
        in.keys.push_back(GameKey::zone1);
        frames(1, in);

        std::vector<std::string> old_ran;
        // Entries of the keeper are left out of the comparison, so this test does not settle what
        // a persistent instance does in the rest of the cut frame.
        for (const auto& e : log)
            if (e.rfind("first:", 0) == 0 || e.rfind("mid:", 0) == 0 || e.rfind("last:", 0) == 0)
                old_ran.push_back(e);
        EXPECT_EQ(old_ran, c.old_room_ran);
        EXPECT_TRUE(logged("room_b:built"));
        EXPECT_EQ(game.world.room(), "core_test_room_b");
        for (InstanceId id : old_ids) EXPECT_EQ(game.world.find_any(id), nullptr);
        // The old room had one instance of this kind and the new room makes another. A count of 1
        // together with the tag check shows that the old one went and the new one came.
        ASSERT_EQ(game.world.count<CoreTestOther>(), 1);
        EXPECT_EQ(game.world.first<CoreTestOther>()->tag, "newbie");
        EXPECT_EQ(game.world.first<CoreTestProbe>(), keeper) << "the persistent instance lives on";

        log.clear();
        frames(1);
        std::vector<std::string> steps;
        for (const auto& e : log) {
            EXPECT_TRUE(e.rfind("keeper:", 0) == 0 || e.rfind("newbie:", 0) == 0) << e;
            // The length check comes first because size() is unsigned: for an entry shorter than
            // five characters the subtraction would wrap round and substr would throw.
            if (e.size() > 5 && e.substr(e.size() - 5) == ":step") steps.push_back(e);
        }
        EXPECT_EQ(steps, (std::vector<std::string>{"keeper:step", "newbie:step"}));

        game.world.destroy(keeper);  // the next case starts without it
        frames(1);
    }
}

TEST_F(CoreFrame, PersistentInstanceKeepsItsAlarmsAcrossRooms) {
    CoreTestProbe* keeper = nullptr;
    CoreTestProbe* asker = nullptr;
    open([&](Game&) {
        keeper = probe("keeper");
        keeper->persistent = true;
        keeper->alarms[3] = 10;
        asker = probe("asker");
    });
    const std::uint64_t start = game.frame_count();
    // The change is asked for in the step of frame 1, after that frame's alarm phase. The asker
    // goes with the old room, so there is one change, and the keeper's alarm must lose or gain no
    // frame through it and fire on frame 10.
    asker->on_step = [](Game& g, CoreTestProbe&) { g.world.goto_room("core_test_room_b"); };
    frames(12);
    ASSERT_EQ(keeper->alarm_frames[3].size(), 1u);
    EXPECT_EQ(keeper->alarm_frames[3][0] - start, 10u);
    EXPECT_EQ(game.world.room(), "core_test_room_b");
}

TEST_F(CoreFrame, AlarmSetByAHandlerThatChangesRoomCountsFromTheNextFrame) {
    // The slot already holds a running count when the handler sets a new one: the new count
    // must win whole, whatever the old one was.
    for (const int old_count : {5, 4, 3, 2, -1}) {
        SCOPED_TRACE("slot 3 held " + std::to_string(old_count));
        CoreTestProbe* keeper = nullptr;
        open([&](Game&) {
            keeper = probe("keeper");
            keeper->persistent = true;
            keeper->alarms[0] = 1;
            keeper->alarms[3] = old_count + 1;  // counts down to old_count in the first frame
        });
        const std::uint64_t start = game.frame_count();
        keeper->on_alarm = [](Game& g, CoreTestProbe& self, int slot) {
            if (slot != 0) return;
            g.world.goto_room("core_test_room_b");
            self.alarms[3] = 4;
        };
        frames(10);
        ASSERT_EQ(keeper->alarm_frames[3].size(), 1u);
        EXPECT_EQ(keeper->alarm_frames[3][0] - start, 5u) << "set in frame 1, fires 4 frames later";
        // The keeper would otherwise follow into the next case and take part there with its hook.
        // The extra frame is what frees it.
        game.world.destroy(keeper);
        frames(1);
    }
}

TEST_F(CoreFrame, InstanceCreatedDuringAPhaseDoesNotRunInThatPhase) {
    for (const char* phase : {"alarm", "step"}) {
        SCOPED_TRACE(phase);
        const std::string which = phase;
        CoreTestProbe* parent = nullptr;
        CoreTestProbe* child = nullptr;
        open([&](Game&) {
            parent = probe("parent");
            parent->alarms[0] = 1;
        });
        auto spawn = [&](Game& g) {
            if (child) return;
            child = g.world.create<CoreTestProbe>(0, 0);
            child->tag = "child";
            // Set after creation, still within the phase that made the child. In both cases it
            // must fire in the next frame, even when the child was made during the alarm phase
            // itself.
            child->alarms[0] = 1;
        };
        if (which == "alarm") parent->on_alarm = [&](Game& g, CoreTestProbe&, int) { spawn(g); };
        else parent->on_step = [&](Game& g, CoreTestProbe&) { spawn(g); };
        frames(1);
        ASSERT_NE(child, nullptr);
        // The expected result differs by phase: a child made during the alarms has missed that
        // phase alone and steps in the same frame, while one made during the steps does nothing
        // until the next frame.
        const std::vector<std::string> first = of("child");
        if (which == "alarm")
            EXPECT_EQ(first, (std::vector<std::string>{"child:step"}))
                << "created in the alarm phase: no alarm that frame, but the later phases";
        else EXPECT_TRUE(first.empty()) << "created in the step phase: not stepped that frame";
        log.clear();
        frames(1);
        EXPECT_TRUE(logged("child:alarm0")) << "its alarm set at creation fires the next frame";
        EXPECT_TRUE(logged("child:step"));
        child = nullptr;
    }
}

TEST_F(CoreFrame, AdCallbacksBehindARoomChangeAreDeliveredInTheNextFrame) {
    CoreTestProbe* keeper = nullptr;
    std::vector<std::string> keeper_got;
    open([&](Game&) {
        // The leaver is made before the keeper, so it receives "closed" first and the cut comes
        // before the keeper's turn. That callback is over for the keeper; "reward", which had not
        // been handed out at all, waits for the next frame.
        probe("leaver")->on_ad = [](Game& g, CoreTestProbe&, const AdCallback& cb) {
            if (cb.at("type") == "closed") g.world.goto_room("core_test_room_b");
        };
        keeper = probe("keeper");
        keeper->persistent = true;
    });
    keeper->on_ad = [&](Game&, CoreTestProbe&, const AdCallback& cb) {
        keeper_got.push_back(cb.at("type"));
    };
    hp.scripted_ads.queue({{"type", "closed"}});
    hp.scripted_ads.queue({{"type", "reward"}});
    frames(1);
    EXPECT_EQ(game.world.room(), "core_test_room_b");
    frames(1);
    EXPECT_EQ(keeper_got, (std::vector<std::string>{"reward"}))
        << "a reward that arrived behind the room change must not be lost";
    frames(3);
    EXPECT_EQ(keeper_got.size(), 1u) << "and it is delivered once";
}

// ---------------------------------------------------------------------------------------------
// Ids

TEST_F(CoreFrame, IdsAreNeverReusedAndAGoneIdLooksUpAsNothing) {
    std::vector<InstanceId> ids;
    open([&](Game&) {
        for (int i = 0; i < 3; ++i) ids.push_back(probe("p")->id());
    });
    for (int round = 0; round < 3; ++round) {
        // Empties the world so that every id collected so far, from this round and the ones
        // before, must look up as nothing through all three forms of find.
        for (auto* inst : game.world.all()) game.world.destroy(inst);
        frames(1);
        for (InstanceId id : ids) {
            EXPECT_EQ(game.world.find(id), nullptr);
            EXPECT_EQ(game.world.find_any(id), nullptr);
            EXPECT_EQ(game.world.find<CoreTestProbe>(id), nullptr);
        }
        for (int i = 0; i < 3; ++i) ids.push_back(probe("p")->id());
        // Opening the room again runs the builder once more, which adds three ids to the same
        // list. Ids given out while a room is built are thus held to the same rule as those given
        // out between frames.
        game.world.goto_room("core_test_room");
        game.settle_room_change();
        ids.push_back(probe("q")->id());
    }
    // A strictly rising list rules out reuse and also pins the order: a later instance has a
    // greater id, across frames and rooms.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
    EXPECT_NE(ids.front(), kNoInstance);
    EXPECT_EQ(game.world.find(kNoInstance), nullptr);
    // A live one is still found by its id.
    EXPECT_NE(game.world.find(ids.back()), nullptr);
}

// The world keeps a freed instance's storage for the next instance of its kind; the new one
// must start as a new one would, whatever the old one left there, and be a new instance to
// every query. A kind that has no step of its own is passed by in the step phase.
TEST_F(CoreFrame, AnInstanceMadeInRecycledStorageStartsFreshUnderANewId) {
    CoreTestProbe* old = nullptr;
    open([&](Game&) { old = probe("old", 40, 50); });
    // From here on the old probe is given values unlike the defaults in its engine fields, its own
    // list and its hook, so that anything carried over into the new instance would show.
    old->alarms[3] = 5;
    old->image_angle = 30;
    old->image_xscale = -2;
    old->depth = 9;
    old->visible = false;
    old->alarm_frames[1].push_back(4);
    old->on_step = [](Game&, CoreTestProbe& p) { p.tag = "changed"; };
    // The query is made after turning and mirroring. Both work about the origin, so the point (40,
    // 50) stays on the shape, and being invisible does not hide an instance from queries.
    ASSERT_EQ(game.world.at_point<CoreTestProbe>(40, 50), old);  // its shape is placed
    const InstanceId old_id = old->id();
    // Kept as a bare address, because the object is gone by the time the two are compared.
    const void* old_storage = old;
    game.world.freeze_all();
    game.world.destroy(old);
    frames(1);

    // Made directly and not through probe(), which would set tag and sprite and so cover up
    // leftovers in them.
    auto* fresh = game.world.create<CoreTestProbe>(300, 200);
    // Reuse of the same address is checked just where the world recycles storage. The checks that
    // follow hold in either case.
    if (World::recycles_storage) {
        EXPECT_EQ(static_cast<const void*>(fresh), old_storage);
    }
    EXPECT_GT(fresh->id(), old_id);
    EXPECT_EQ(game.world.find(old_id), nullptr);
    EXPECT_EQ(game.world.find<CoreTestProbe>(fresh->id()), fresh);
    EXPECT_EQ(fresh->tag, "?");
    EXPECT_EQ(fresh->alarms[3], -1);
    EXPECT_FALSE(fresh->alarms.any_running());
    EXPECT_TRUE(fresh->alarm_frames[1].empty());
    EXPECT_FALSE(fresh->on_step);
    EXPECT_EQ(fresh->image_angle, 0);
    EXPECT_EQ(fresh->image_xscale, 1);
    EXPECT_EQ(fresh->depth, 0);
    EXPECT_TRUE(fresh->visible);
    EXPECT_TRUE(fresh->active()) << "not frozen by the freeze of the one before";
    EXPECT_EQ(fresh->x, 300);
    EXPECT_EQ(fresh->y, 200);
    // The old shape is not found where the old instance stood; the new one is where it is.
    fresh->sprite = &box_sprite();
    EXPECT_EQ(game.world.at_point<CoreTestProbe>(40, 50), nullptr);
    EXPECT_EQ(game.world.at_point<CoreTestProbe>(300, 200), fresh);
    EXPECT_EQ(std::vector<Instance*>{fresh}, game.world.all());
    log.clear();
    frames(1);
    EXPECT_EQ(of("?"), std::vector<std::string>{"?:step"});

    EXPECT_TRUE(kind_info<CoreTestProbe>().steps);
    EXPECT_FALSE(kind_info<CoreTestPlain>().steps);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(CoreFrame, HigherDepthDrawsFirstAndTiesKeepCreationOrder) {
    // The index serves as the x position and so names each probe in the result. Depth 10 comes
    // first with probes 1 and 5, then 8 with 4, then 5 with 0 and 3, then 0 with 6, and -100 last
    // with 2.
    const std::vector<int> depths{5, 10, -100, 5, 8, 10, 0};
    open([&](Game&) {
        for (size_t i = 0; i < depths.size(); ++i)
            probe("d", static_cast<double>(i), 0)->depth = depths[i];
        // An x of 99 matches no index, so this probe would stand out in the order if it were
        // drawn.
        probe("hidden", 99, 0)->visible = false;
    });
    frames(1);
    RecordingRenderer r;
    game.draw(r);
    std::vector<double> order;
    for (const auto& s : r.sprites) order.push_back(s.x);
    EXPECT_EQ(order, (std::vector<double>{1, 5, 4, 0, 3, 6, 2}));
}

// ---------------------------------------------------------------------------------------------
// Presses and releases

TEST_F(CoreFrame, TouchesGoToEveryActiveInstanceWhoseBoxHoldsThePoint) {
    // The box sprite is 40x20 with its origin at the top left; every instance stands at (100, 100).
    struct Case {
        const char* name;
        double xscale, yscale, angle;
        double px, py;
        bool hit;
    };
    // A positive angle turns the box against the clock on a screen whose y grows downwards: at 90
    // degrees it covers x 100 to 120 and y 60 to 100. Stretched to 80 and then turned, it reaches
    // up to y 20, so y 30 is a hit and y 15 is not. At 45 degrees the bounding box runs from about
    // (100, 71.7) to (142.4, 114.1).
    const std::vector<Case> cases{
        {"plain inside", 1, 1, 0, 120, 110, true},
        {"plain on the edge", 1, 1, 0, 140, 120, true},
        {"plain just outside", 1, 1, 0, 140.5, 110, false},
        {"plain left of origin", 1, 1, 0, 99, 110, false},
        {"doubled", 2, 2, 0, 175, 135, true},
        {"doubled outside", 2, 2, 0, 185, 135, false},
        {"mirrored", -1, 1, 0, 80, 110, true},
        {"mirrored, where it used to be", -1, 1, 0, 120, 110, false},
        {"flipped", 1, -1, 0, 120, 90, true},
        {"flipped, where it used to be", 1, -1, 0, 120, 110, false},
        {"quarter turn", 1, 1, 90, 110, 70, true},
        {"quarter turn, where it used to be", 1, 1, 90, 130, 110, false},
        {"half turn", 1, 1, 180, 80, 90, true},
        {"scaled and turned", 2, 1, 90, 110, 30, true},
        {"scaled and turned, beyond", 2, 1, 90, 110, 15, false},
        // At 45 degrees the bounding box is wider than the shape: its corner still counts.
        {"turned 45, box corner", 1, 1, 45, 101, 72, true},
        {"turned 45, outside the box", 1, 1, 45, 99, 72, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTestProbe* p = nullptr;
        open([&](Game&) {
            p = probe("p", 100, 100);
            p->image_xscale = c.xscale;
            p->image_yscale = c.yscale;
            p->image_angle = c.angle;
            CoreTestProbe* twin = probe("twin", 100, 100);  // every box that holds it gets it
            twin->image_xscale = c.xscale;
            twin->image_yscale = c.yscale;
            twin->image_angle = c.angle;
            probe("far", 600, 400);
            // probe() gives every instance the box sprite, so it is taken away again here. The
            // bare probe must still step, which shows that lacking a shape keeps it from touches
            // and nothing more.
            auto* bare = probe("bare", 100, 100);
            bare->sprite = nullptr;  // without a shape nothing lies in it
        });
        frames(1, tap_at(c.px, c.py));
        const std::vector<std::string> want =
            c.hit ? std::vector<std::string>{"p:press", "p:release", "p:step"}
                  : std::vector<std::string>{"p:step"};
        EXPECT_EQ(of("p"), want);
        std::vector<std::string> twin_want;
        // Dropping the first character removes the tag "p" and keeps the colon and the handler
        // name, so "p:press" becomes "twin:press".
        for (const auto& e : want) twin_want.push_back("twin" + e.substr(1));
        EXPECT_EQ(of("twin"), twin_want);
        EXPECT_EQ(of("far"), (std::vector<std::string>{"far:step"}));
        EXPECT_EQ(of("bare"), (std::vector<std::string>{"bare:step"}));
    }
}

}  // namespace
}  // namespace eggfall
