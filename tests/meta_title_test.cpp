// The title screen at every shape of view from 4:3 to 3:1: the backdrop is cropped to fill the
// view, yet its logo and the scene's subjects stay in sight and clear of the start button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "meta/start_button.hpp"
#include "tests/test_support.hpp"

namespace eggfall {

std::vector<std::string_view> embedded_sprite_manifests();

namespace {

using testing::HeadlessGame;

struct TitleCase {
    const char* name;
    double w, h;
};

// What a failure message and the test list show of the case.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name << " " << c.w << "x" << c.h; }

class TitleLayout : public ::testing::TestWithParam<TitleCase> {};

// The title backdrop's entry in the manifest, with the boxes of its subjects.
nlohmann::json title_entry() {
    for (std::string_view text : embedded_sprite_manifests()) {
        const auto doc = nlohmann::json::parse(text);
        for (const auto& e : doc["sprites"])
            if (e["name"] == "spr_title_backdrop") return e;
    }
    return {};
}

TEST_P(TitleLayout, TheLogoAndTheSubjectsStayInSightAndClearOfTheStartButton) {
    HeadlessGame g(1, HeadlessPlatform::AdsMode::scripted, GetParam().w, GetParam().h);
    g.open("title");
    g.frame();
    const double W = g.gs().VIEW_WIDTH, H = g.gs().VIEW_HEIGHT;
    const nlohmann::json e = title_entry();
    ASSERT_TRUE(e.contains("subjects")) << "the manifest names the title's subjects";
    ASSERT_GE(e["subjects"].size(), 5u);
    // Drawn to cover the view, centred (as the backdrop draws itself).
    const double sw = e["width"], sh = e["height"];
    const double k = std::max(W / sw, H / sh);
    const double left = W / 2 - sw * k / 2, top = H / 2 - sh * k / 2;
    StartButton* button = g.world().first<StartButton>();
    ASSERT_NE(button, nullptr);
    const Box b = *World::picture_box(*button);
    for (const auto& [name, box] : e["subjects"].items()) {
        SCOPED_TRACE(name);
        const Box s{left + box[0].get<double>() * k, top + box[1].get<double>() * k,
                    left + box[2].get<double>() * k, top + box[3].get<double>() * k};
        // In sight, with a margin for the logo so it never sits on the edge.
        const double margin = name == "logo" ? 12 : 2;
        EXPECT_GE(s.left, margin);
        EXPECT_GE(s.top, margin);
        EXPECT_LE(s.right, W - margin);
        EXPECT_LE(s.bottom, H - margin);
        const bool covered =
            s.left < b.right && b.left < s.right && s.top < b.bottom && b.top < s.bottom;
        EXPECT_FALSE(covered) << "under the start button";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, TitleLayout,
    ::testing::Values(TitleCase{"tablet_4x3", 1024, 768}, TitleCase{"small_4x3", 640, 480},
                      TitleCase{"w800x480", 800, 480}, TitleCase{"hd_16x9", 1280, 720},
                      TitleCase{"phone_20x9", 2400, 1080}, TitleCase{"ultrawide", 2880, 1080},
                      TitleCase{"r3x1", 1440, 480}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
