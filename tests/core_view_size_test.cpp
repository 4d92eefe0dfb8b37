// The view size fitted to the display's aspect ratio at start-up.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "core/view_fit.hpp"
#include "platform/headless/headless_platform.hpp"

namespace eggfall {
namespace {

// Checks how a display size becomes a view size, first by calling compute_view_size directly, then
// through a ViewFit object that stores the result in the game state. An aspect ratio of 1.67 or
// more gives a view 480 high. A smaller ratio gives 640, or the display's own height where that is
// less, and the width is the height times the ratio. The display size must be set before ViewFit
// is created, since the tests read the state straight after.
TEST(CoreViewSize, FollowsTheAspectRatioOfTheDisplay) {
    struct Case {
        const char* name;
        double display_w, display_h;
        double view_w, view_h;
        int camera_w, camera_h;
    };
    // For 800x500 the ratio is 1.6, so the base is 640, but the display has only 500 rows: the
    // height is 500 and the width 500 * 1.6 = 800. For 1670x1000 the width is 480 * 1.67 = 801.6,
    // and the camera gets 801, since the fraction is cut off and not rounded.
    const std::vector<Case> cases{
        {"16:9, 1080 high", 1920, 1080, 2560.0 / 3, 480, 853, 480},
        {"16:9, 4K", 3840, 2160, 2560.0 / 3, 480, 853, 480},
        {"2:1", 2000, 1000, 960, 480, 960, 480},
        {"2:1, exactly 480 high", 960, 480, 960, 480, 960, 480},
        {"4:3", 1024, 768, 2560.0 / 3, 640, 853, 640},
        {"3:2", 1500, 1000, 960, 640, 960, 640},
        {"3:2, exactly 640 high", 960, 640, 960, 640, 960, 640},
        {"8:5, only 500 high", 800, 500, 800, 500, 800, 500},
        {"1.67 exactly takes the lower base", 1670, 1000, 801.6, 480, 801, 480},
        {"1.67 exactly, smaller display", 835, 500, 801.6, 480, 801, 480},
        {"just below 1.67 takes the taller base", 1669, 1000, 1068.16, 640, 1068, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewSize v = compute_view_size(c.display_w, c.display_h);
        EXPECT_NEAR(v.width, c.view_w, 1e-9) << "the width keeps its fraction";
        EXPECT_DOUBLE_EQ(v.height, c.view_h);
        EXPECT_EQ(v.camera_width, c.camera_w);
        EXPECT_EQ(v.camera_height, c.camera_h);
    }
}

// Members are built in the order they are declared, and each needs the one before: hp takes the
// folder, platform comes from hp, and game from platform. Keep that order when adding fields.
class CoreViewSizeObject : public ::testing::Test {
protected:
    CoreViewSizeObject()
        : folder((std::filesystem::temp_directory_path() /
                  ("eggfall_core_view_size_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string()),
          hp(folder, 5),
          platform(hp.platform()),
          game(platform) {
        hp.device.echo_log = false;
    }
    // A destructor must not let an exception out, so the removal uses the overload that reports
    // through ec.
    ~CoreViewSizeObject() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    HeadlessPlatform hp;
    Platform platform;
    Game game;
};

TEST_F(CoreViewSizeObject, ScalingObjectFixesTheViewInTheGameState) {
    game.display_width = 1920;
    game.display_height = 1080;
    game.world.create<ViewFit>(0, 0);
    EXPECT_NEAR(game.state.VIEW_WIDTH, 2560.0 / 3, 1e-9);
    EXPECT_EQ(game.state.VIEW_HEIGHT, 480);
    EXPECT_EQ(game.state.camera_width, 853);
    EXPECT_EQ(game.state.camera_height, 480);
    EXPECT_TRUE(hp.device.lines.empty());
}

TEST_F(CoreViewSizeObject, UnusableDisplaySizeGivesALogLineAndAUsableView) {
    // The last width overflows to infinity. Together the pairs cover zero, negative, NaN and
    // infinite sizes.
    for (const auto& [w, h] : std::vector<std::pair<double, double>>{
             {0, 0}, {1920, 0}, {-5, 400}, {std::nan(""), 720}, {1e308 * 10, 720}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        // The log is emptied for each pair, so the count of one below belongs to this creation
        // alone.
        hp.device.lines.clear();
        game.display_width = w;
        game.display_height = h;
        game.world.create<ViewFit>(0, 0);
        EXPECT_EQ(hp.device.lines.size(), 1u);
        EXPECT_GT(game.state.VIEW_WIDTH, 0);
        EXPECT_GT(game.state.VIEW_HEIGHT, 0);
        // Infinity would pass the check for more than 0, so finiteness is asked for separately.
        EXPECT_TRUE(std::isfinite(game.state.VIEW_WIDTH));
        EXPECT_LE(game.state.VIEW_HEIGHT, 640);
    }
}

}  // namespace
}  // namespace eggfall
