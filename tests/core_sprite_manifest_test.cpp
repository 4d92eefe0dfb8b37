// Reading the sprite manifest: every shape kind, and a broken entry skipped with an error
// while the rest stays usable.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/sprite.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/recording_renderer.hpp"

namespace eggfall {
namespace {

constexpr std::string_view kManifest = R"({"sprites": [
  {"name": "core_m_rect", "svg": "rect.svg", "width": 30, "height": 20, "origin": [15, 10],
   "shape": {"type": "rect", "left": 2, "top": 3, "right": 28, "bottom": 18}},
  {"name": "core_m_plain", "width": 8, "height": 6},
  {"name": "core_m_egg", "svg": "egg.svg", "width": 20, "height": 24, "frames": 3,
   "shape": {"type": "ellipse", "cx": 10, "cy": 12, "rx": 10, "ry": 12}},
  {"name": "core_m_shelf", "width": 400, "height": 108,
   "shape": {"type": "polygon", "points": [[0, 0], [400, 100], [400, 108], [0, 8]]}},
  {"name": "core_m_no_width", "height": 5},
  {"name": "core_m_two_points", "width": 5, "height": 5,
   "shape": {"type": "polygon", "points": [[0, 0], [1, 1]]}},
  {"name": "core_m_star", "width": 5, "height": 5, "shape": {"type": "star"}},
  {"name": "core_m_zero", "width": 0, "height": 5},
  {"name": "core_m_no_frames", "width": 5, "height": 5, "frames": -1},
  {"name": "core_m_text_width", "width": "wide", "height": 5},
  {"name": "core_m_rect", "width": 1, "height": 1},
  42,
  "core_m_just_a_name",
  {"name": 7, "width": 5, "height": 5},
  {"width": 5, "height": 5},
  {"name": "core_m_after", "width": 3, "height": 3}
]})";

// Loaded after two unusable texts, so its sprite turning up proves that a bad text does not end
// the load.
constexpr std::string_view kSecond =
    R"({"sprites": [{"name": "core_m_second", "width": 2, "height": 2}]})";

TEST(CoreSpriteManifest, ReadsEveryShapeAndSkipsBrokenEntriesWithAnError) {
    SpriteManifest m;
    std::vector<std::string> errors;
    // The second text is not JSON at all, and the third is valid JSON without a "sprites" list.
    // Both must end up in errors, not as an exception.
    ASSERT_NO_THROW(
        m.load({kManifest, "{ not a manifest", R"({"pictures": []})", kSecond}, errors));

    std::vector<std::string> names;
    // Order counts in this comparison: sprites come in the order of their entries, and the texts
    // in the order given to load.
    for (const Sprite& s : m.all()) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"core_m_rect", "core_m_plain", "core_m_egg",
                                               "core_m_shelf", "core_m_after", "core_m_second"}));
    // Broken entries: no width, two points, unknown shape, zero size, negative frames,
    // text for a number, a second "core_m_rect", 42, a bare string, a numeric name, no name;
    // and two files that are not manifests.
    EXPECT_EQ(errors.size(), 13u) << ::testing::PrintToString(errors);
    // Only these six have a name of their own to search for. The repeated core_m_rect shares its
    // name with a good entry, and the other broken ones have no usable text name.
    for (const char* broken : {"core_m_no_width", "core_m_two_points", "core_m_star", "core_m_zero",
                               "core_m_no_frames", "core_m_text_width"}) {
        bool named = false;
        for (const auto& e : errors) named |= e.find(broken) != std::string::npos;
        EXPECT_TRUE(named) << broken << " is named in its error";
    }

    const Sprite* r = m.find("core_m_rect");
    ASSERT_NE(r, nullptr);
    // A width of 30 and not 1 shows that the first core_m_rect is kept and the later 1x1 entry
    // does not overwrite it.
    EXPECT_EQ(r->width, 30);
    EXPECT_EQ(r->height, 20);
    EXPECT_EQ(r->xorigin, 15);
    EXPECT_EQ(r->yorigin, 10);
    EXPECT_TRUE(r->drawable());
    EXPECT_EQ(r->shape.type, Shape::Type::rect);
    EXPECT_EQ(r->shape.left, 2);
    EXPECT_EQ(r->shape.top, 3);
    EXPECT_EQ(r->shape.right, 28);
    EXPECT_EQ(r->shape.bottom, 18);

    const Sprite* plain = m.find("core_m_plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->drawable()) << "without a picture it only collides";
    // The entry gives no "frames", so the count falls back to 1.
    EXPECT_EQ(plain->frames, 1);
    EXPECT_EQ(plain->shape.type, Shape::Type::rect);
    EXPECT_EQ(plain->shape.right, 8) << "no shape: the whole sprite";
    EXPECT_EQ(plain->shape.bottom, 6);

    const Sprite* egg = m.find("core_m_egg");
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->frames, 3);
    EXPECT_EQ(egg->shape.type, Shape::Type::ellipse);
    EXPECT_EQ(egg->shape.cx, 10);
    EXPECT_EQ(egg->shape.ry, 12);

    const Sprite* shelf = m.find("core_m_shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->shape.type, Shape::Type::polygon);
    // This stops the test on a wrong count, because points[1] is read below.
    ASSERT_EQ(shelf->shape.points.size(), 4u);
    EXPECT_EQ(shelf->shape.points[1].x, 400);
    EXPECT_EQ(shelf->shape.points[1].y, 100);

    // A rejected entry leaves no half-filled sprite behind: its name is as unknown as one that was
    // never listed.
    EXPECT_EQ(m.find("core_m_no_width"), nullptr);
    EXPECT_EQ(m.find("nothing"), nullptr);
}

TEST(CoreSpriteManifest, MissingSpriteGivesAStandInThatNeverCrashes) {
    const Sprite* a = sprite_named("core_m_missing_for_the_test");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "core_m_missing_for_the_test");
    EXPECT_EQ(a->width, 16);
    EXPECT_EQ(a->height, 16);
    EXPECT_GE(a->frames, 1);
    EXPECT_FALSE(a->drawable());
    EXPECT_EQ(sprite_named("core_m_missing_for_the_test"), a) << "one stand-in per name";
    EXPECT_NE(sprite_named("core_m_other_missing"), a);

    // An instance that uses it runs, animates, collides and draws without trouble.
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("eggfall_core_sprite_standin_" + std::to_string(::getpid())))
                                   .string();
    {
        // The process id in the folder name keeps test runs going on at the same time apart. The
        // platform is declared before the game, so it is destroyed after it.
        HeadlessPlatform hp(folder, 1);
        hp.device.echo_log = false;
        Platform p = hp.platform();
        Game game(p);
        Instance* i = game.world.create_by_name("view_fit", 100, 100);
        ASSERT_NE(i, nullptr);
        i->set_sprite("core_m_missing_for_the_test");
        i->image_speed = 0.5;
        for (int f = 0; f < 5; ++f) game.step(InputFrame{});
        EXPECT_EQ(i->frame(), 0);
        EXPECT_EQ(game.world.instance_at(100, 100), i);
        RecordingRenderer r;
        game.draw(r);
        EXPECT_TRUE(r.sprites.empty()) << "a stand-in has no picture to draw";
    }
    // The inner block has ended, so game and platform are gone before their folder is removed.
    // With an error_code, a failed removal does not throw and cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace eggfall
