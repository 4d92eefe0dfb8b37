// The world's collision queries on placed, scaled, mirrored and rotated shapes: what counts as a
// hit for each query, and that the shapes land where a picture drawn the same way would be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "core/game.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/random.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

Sprite rect_sprite(const char* name, int w, int h, double xo, double yo) {
    Sprite s;
    s.name = name;
    s.svg = std::string(name) + ".svg";
    s.width = w;
    s.height = h;
    s.xorigin = xo;
    s.yorigin = yo;
    s.shape.type = Shape::Type::rect;
    s.shape.right = w;
    s.shape.bottom = h;
    return s;
}

Sprite polygon_sprite(const char* name, int w, int h, std::vector<Vec2> points) {
    Sprite s;
    s.name = name;
    s.svg = std::string(name) + ".svg";
    s.width = w;
    s.height = h;
    s.shape.type = Shape::Type::polygon;
    s.shape.points = std::move(points);
    return s;
}

// An egg-like ellipse 20 wide and 24 high, origin at its centre.
const Sprite& egg_sprite() {
    static const Sprite s = [] {
        Sprite e;
        e.name = "core_test_egg";
        e.svg = "core_test_egg.svg";
        e.width = 20;
        e.height = 24;
        e.xorigin = 10;
        e.yorigin = 12;
        e.shape.type = Shape::Type::ellipse;
        e.shape.cx = 10;
        e.shape.cy = 12;
        e.shape.rx = 10;
        e.shape.ry = 12;
        return e;
    }();
    return s;
}
// A shelf 8 thick falling 1 in 4 to the right, origin at its upper left end.
const Sprite& slope_sprite() {
    static const Sprite s =
        polygon_sprite("core_test_slope", 400, 108, {{0, 0}, {400, 100}, {400, 108}, {0, 8}});
    return s;
}
// A right triangle with its right angle at the origin: long leg along x, short leg down.
const Sprite& triangle_sprite() {
    static const Sprite s =
        polygon_sprite("core_test_triangle", 60, 30, {{0, 0}, {60, 0}, {0, 30}});
    return s;
}
const Sprite& block_sprite() {
    static const Sprite s = rect_sprite("core_test_block", 40, 20, 0, 0);
    return s;
}
// A thin line with its origin at the middle of its left end.
const Sprite& line_sprite() {
    static const Sprite s = rect_sprite("core_test_line", 460, 4, 0, 2);
    return s;
}

class CoreTestShape : public Instance {
    EGGFALL_KIND("core_test_shape")
public:
};
EGGFALL_REGISTER_KIND(CoreTestShape);

class CoreTestMover : public Instance {
    EGGFALL_KIND("core_test_mover")
public:
};
EGGFALL_REGISTER_KIND(CoreTestMover);

class CoreCollision : public ::testing::Test {
protected:
    CoreCollision() : hp(dir.path(), 3), platform(hp.platform()), game(platform) {
        hp.device.echo_log = false;
        game.state.VIEW_WIDTH = 800;
        game.state.VIEW_HEIGHT = 480;
    }
    template <class T = CoreTestShape>
    T* place(const Sprite& s, double x, double y, double xscale = 1, double yscale = 1,
             double angle = 0) {
        T* i = game.world.create<T>(x, y);
        i->sprite = &s;
        i->image_xscale = xscale;
        i->image_yscale = yscale;
        i->image_angle = angle;
        return i;
    }
    void clear() {
        for (Instance* i : game.world.all()) game.world.destroy(i);
        game.step(InputFrame{});
    }
    World& w() { return game.world; }

    testing::TempDir dir;
    HeadlessPlatform hp;
    Platform platform;
    Game game;
};

TEST_F(CoreCollision, AtPointTakesTheBoxWhilePointInShapeTakesTheExactShape) {
    struct Case {
        const char* name;
        const Sprite* sprite;
        double x, y, xscale, yscale;
        double px, py;
        bool in_box, in_shape;
    };
    const std::vector<Case> cases{
        {"ellipse centre", &egg_sprite(), 100, 100, 1, 1, 100, 100, true, true},
        {"ellipse box corner", &egg_sprite(), 100, 100, 1, 1, 91, 89, true, false},
        {"ellipse top", &egg_sprite(), 100, 100, 1, 1, 100, 89, true, true},
        {"beside the ellipse", &egg_sprite(), 100, 100, 1, 1, 111, 100, false, false},
        {"triangle inside", &triangle_sprite(), 200, 200, 1, 1, 210, 205, true, true},
        {"triangle, beyond the long side", &triangle_sprite(), 200, 200, 1, 1, 250, 225, true,
         false},
        {"triangle, just inside the long side", &triangle_sprite(), 200, 200, 1, 1, 250, 204, true,
         true},
        {"mirrored triangle inside", &triangle_sprite(), 200, 200, -1, 1, 190, 205, true, true},
        {"mirrored triangle, beyond its long side", &triangle_sprite(), 200, 200, -1, 1, 150, 225,
         true, false},
        {"mirrored triangle, where it was before mirroring", &triangle_sprite(), 200, 200, -1, 1,
         210, 205, false, false},
        {"flipped triangle inside", &triangle_sprite(), 200, 200, 1, -1, 210, 195, true, true},
        {"flipped triangle, beyond its long side", &triangle_sprite(), 200, 200, 1, -1, 250, 175,
         true, false},
        {"doubled triangle", &triangle_sprite(), 200, 200, 2, 2, 260, 215, true, true},
        {"slope, above its middle", &slope_sprite(), 0, 0, 1, 1, 200, 45, true, false},
        {"slope, in its middle", &slope_sprite(), 0, 0, 1, 1, 200, 53, true, true},
        {"mirrored slope, in its middle", &slope_sprite(), 800, 0, -1, 1, 600, 53, true, true},
        {"mirrored slope, above its middle", &slope_sprite(), 800, 0, -1, 1, 600, 45, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        CoreTestShape* s = place(*c.sprite, c.x, c.y, c.xscale, c.yscale);
        EXPECT_EQ(w().at_point<CoreTestShape>(c.px, c.py) == s, c.in_box);
        EXPECT_EQ(w().point_in_shape<CoreTestShape>(c.px, c.py) == s, c.in_shape);
        EXPECT_EQ(w().at_point<CoreTestMover>(c.px, c.py), nullptr) << "only the kind asked for";
    }
}

TEST_F(CoreCollision, QueriesGiveTheFirstInCreationOrder) {
    CoreTestShape* a = place(block_sprite(), 100, 100);
    CoreTestShape* b = place(block_sprite(), 110, 105);
    EXPECT_EQ(w().at_point<CoreTestShape>(120, 110), a);
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(120, 110), a);
    EXPECT_EQ(w().circle_meets<CoreTestShape>(120, 110, 1), a);
    EXPECT_EQ(w().vertical_segment_meets<CoreTestShape>(120, 0, 200), a);
    EXPECT_EQ(w().at_point<CoreTestShape>(145, 122), b) << "only b holds this point";
    w().destroy(a);
    EXPECT_EQ(w().at_point<CoreTestShape>(120, 110), b);
}

TEST_F(CoreCollision, CircleMeetsTheBoundingBox) {
    // The block covers x 100..140, y 100..120.
    struct Case {
        double cx, cy, r;
        bool meets;
    };
    const std::vector<Case> cases{
        {120, 110, 1, true},                            // inside
        {95, 95, 7.0, false},                           // off the corner by 7.07
        {95, 95, 7.1, true},    {150, 110, 10, true},   // touching the right side
        {150, 110, 9.9, false}, {120, 130, 10, true},   // touching the bottom
        {120, 130, 9.9, false}, {120, 90, 10.5, true},  // over the top
    };
    place(block_sprite(), 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cx << "," << c.cy << " r " << c.r);
        EXPECT_EQ(w().circle_meets<CoreTestShape>(c.cx, c.cy, c.r) != nullptr, c.meets);
    }
    // An ellipse counts by its box too: a circle that misses the egg but enters its box's corner.
    clear();
    place(egg_sprite(), 100, 100);
    EXPECT_NE(w().circle_meets<CoreTestShape>(88, 86, 3), nullptr);
    EXPECT_EQ(w().circle_meets<CoreTestShape>(86, 84, 3), nullptr);
}

// Where an egg rests on a 1-in-4 slope: its centre stands above the surface by the ellipse's
// reach along the surface normal, measured vertically.
double resting_centre_y(double cx, double slope_x0, double slope_y0, bool falling_right) {
    const double len = std::sqrt(17.0);
    const double nx = 1 / len, ny = 4 / len;  // normal of a 1-in-4 line, up to sign
    const double reach = std::sqrt(10.0 * 10.0 * nx * nx + 12.0 * 12.0 * ny * ny);
    const double run = falling_right ? cx - slope_x0 : slope_x0 - cx;
    const double surface_y = slope_y0 + run / 4;
    return surface_y - reach * len / 4;
}

TEST_F(CoreCollision, EggOnASlopeOverlapsOnlyWhenItSinksIntoIt) {
    struct Case {
        const char* name;
        double dy;
        bool overlaps;
    };
    const std::vector<Case> cases{
        {"3 px down", 3, true},     {"1.5 px down", 1.5, true}, {"20 px down", 20, true},
        {"1.5 px up", -1.5, false}, {"5 px up", -5, false},
    };
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "slope falling to the left" : "slope falling to the right");
        clear();
        // The right-hand shelf is the left one mirrored about its upper end.
        CoreTestShape* shelf =
            mirrored ? place(slope_sprite(), 800, 50, -1, 1) : place(slope_sprite(), 0, 50);
        const double ex = mirrored ? 600 : 200;
        CoreTestMover* egg = place<CoreTestMover>(
            egg_sprite(), ex, resting_centre_y(ex, mirrored ? 800 : 0, 50, !mirrored));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(w().overlap_at<CoreTestShape>(*egg, 0, c.dy) == shelf, c.overlaps);
        }
        // Sliding along the surface keeps it resting, not sinking.
        EXPECT_EQ(w().overlap_at<CoreTestShape>(*egg, mirrored ? -40 : 40, 10 - 1.5), nullptr);
        EXPECT_EQ(w().overlap_at<CoreTestShape>(*egg, mirrored ? -40 : 40, 10 + 1.5), shelf);
    }
}

TEST_F(CoreCollision, OverlapNeverFindsTheMovingInstanceItself) {
    CoreTestShape* a = place(egg_sprite(), 100, 100);
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*a, 0, 0), nullptr);
    CoreTestShape* b = place(egg_sprite(), 115, 100);
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*a, 0, 0), b);
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*a, -10, 0), nullptr);
    a->sprite = nullptr;
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*a, 0, 0), nullptr) << "no shape, no overlap";
}

TEST_F(CoreCollision, VerticalSegmentMeetsTheBoundingBox) {
    // The block covers x 100..140, y 100..120.
    struct Case {
        double x, y1, y2;
        bool meets;
    };
    const std::vector<Case> cases{
        {120, 0, 99, false},    {120, 0, 100, true},  {120, 130, 110, true},  // either direction
        {120, 105, 110, true},  {99, 0, 500, false},  {140, 120, 200, true},
        {120, 121, 200, false}, {141, 0, 500, false},
    };
    place(block_sprite(), 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " from " << c.y1 << " to " << c.y2);
        EXPECT_EQ(w().vertical_segment_meets<CoreTestShape>(c.x, c.y1, c.y2) != nullptr, c.meets);
    }
}

TEST_F(CoreCollision, InstanceAtFindsAnyKindFirstByCreationOrder) {
    CoreTestShape* block = place(block_sprite(), 100, 100);
    CoreTestMover* egg = place<CoreTestMover>(egg_sprite(), 140, 110);
    CoreTestShape* bare = game.world.create<CoreTestShape>(300, 300);  // no shape at all
    EXPECT_EQ(w().instance_at(135, 110), block) << "in both: the older one";
    EXPECT_EQ(w().instance_at(145, 110), egg);
    EXPECT_EQ(w().instance_at(300, 300), nullptr) << bare->id();
    EXPECT_EQ(w().instance_at(500, 10), nullptr);
    game.world.freeze_all_except(egg);
    EXPECT_EQ(w().instance_at(135, 110), egg);
}

TEST_F(CoreCollision, RotatedLineRisesToTheRightAboutItsLeftEnd) {
    const double a = 15 * std::numbers::pi / 180;
    CoreTestShape* line = place(line_sprite(), 0, 0, 1, 1, 15);
    const Box b = World::box_of(*line);
    // The far end stands 460 sin 15 = 119 above the near end; the thickness adds 2 each side.
    EXPECT_NEAR(b.top, -460 * std::sin(a) - 2 * std::cos(a), 1e-6);
    EXPECT_NEAR(b.bottom, 2 * std::cos(a), 1e-6);
    EXPECT_NEAR(b.left, -2 * std::sin(a), 1e-6);
    EXPECT_NEAR(b.right, 460 * std::cos(a) + 2 * std::sin(a), 1e-6);
    EXPECT_LT(b.top, -119);
    EXPECT_GT(b.top, -122);
    for (double x : {20.0, 200.0, 440.0}) {
        SCOPED_TRACE(x);
        const double on_line = -x * std::tan(a);
        EXPECT_EQ(w().point_in_shape<CoreTestShape>(x, on_line), line);
        EXPECT_EQ(w().point_in_shape<CoreTestShape>(x, on_line + 3), nullptr);
        EXPECT_EQ(w().point_in_shape<CoreTestShape>(x, on_line - 3), nullptr);
        EXPECT_EQ(w().point_in_shape<CoreTestShape>(x, -on_line), nullptr) << "not falling";
    }
    EXPECT_EQ(w().at_point<CoreTestShape>(440, -10), line) << "the box is loose";
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(440, -10), nullptr);

    // Turned the other way it falls to the right.
    line->image_angle = -15;
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(200, 200 * std::tan(a)), line);
    EXPECT_NEAR(World::box_of(*line).bottom, 460 * std::sin(a) + 2 * std::cos(a), 1e-6);

    // An egg set down onto the rising line meets it.
    line->image_angle = 15;
    CoreTestMover* egg = place<CoreTestMover>(egg_sprite(), 200, -200 * std::tan(a) - 30);
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*egg, 0, 10), nullptr);
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*egg, 0, 25), line);
}

}  // namespace
}  // namespace eggfall

namespace eggfall {
namespace {

// Shapes are kept between queries; moving, turning, rescaling or changing the picture must
// place them anew, or an egg would collide where it used to be.
TEST_F(CoreCollision, AShapeFollowsItsInstanceWhenItMovesTurnsOrChangesPicture) {
    CoreTestShape* s = place(triangle_sprite(), 200, 200);
    ASSERT_EQ(w().point_in_shape<CoreTestShape>(210, 205), s);

    s->x += 100;
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(210, 205), nullptr);
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(310, 205), s);

    s->image_xscale = -1;
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(310, 205), nullptr);
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(290, 205), s);

    s->image_xscale = 1;
    s->image_angle = 180;
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(310, 205), nullptr);
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(290, 195), s);

    s->image_angle = 0;
    s->sprite = &egg_sprite();
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(300, 200), s);
    EXPECT_EQ(w().point_in_shape<CoreTestShape>(310, 205), nullptr);

    // A shape moved for a probe is the placed one shifted, not a new placement.
    CoreTestMover* m = place<CoreTestMover>(egg_sprite(), 300, 170);
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*m, 0, 0), nullptr);
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*m, 0, 10), s);
    EXPECT_EQ(w().overlap_at<CoreTestShape>(*m, 0, 0), nullptr);
}

}  // namespace
}  // namespace eggfall

namespace eggfall {
namespace {

// The 24-gon of an ellipse placed the plain way: every corner scaled, turned and moved.
Box plain_polygon_box(const Sprite& s, double x, double y, double xs, double ys, double angle) {
    const double rad = angle * std::numbers::pi / 180.0;
    const double c = std::cos(rad), sn = std::sin(rad);
    Box box;
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * std::numbers::pi * i / 24;
        const double lx = (s.shape.cx + s.shape.rx * std::cos(a) - s.xorigin) * xs;
        const double ly = (s.shape.cy + s.shape.ry * std::sin(a) - s.yorigin) * ys;
        const double vx = x + lx * c + ly * sn;
        const double vy = y - lx * sn + ly * c;
        if (i == 0) box = {vx, vy, vx, vy};
        box.left = std::min(box.left, vx), box.right = std::max(box.right, vx);
        box.top = std::min(box.top, vy), box.bottom = std::max(box.bottom, vy);
    }
    return box;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A turned egg's box is worked out from a few corners remembered per angle, not from its
// polygon; the digests of whole levels hang on it being the polygon's box to the last bit.
// Far from the origin, at odd angles, mirrored, scaled and off-centre, and against the shape
// placed for the exact queries. Its half width also keeps within the bounds that spare the
// autoplayer from working it out.
TEST_F(CoreCollision, ATurnedEllipsesBoxIsItsPolygonsBoxToTheLastBit) {
    static const Sprite off_centre = [] {
        Sprite s = egg_sprite();
        s.name = "core_test_off_centre_oval";
        s.xorigin = 3.25;
        s.yorigin = 20.5;
        s.shape.rx = 7.3;
        return s;
    }();
    const Sprite* sprites[] = {&egg_sprite(), &off_centre};
    const double scales[][2] = {{1, 1}, {-1, 1}, {2.5, 2.5}, {0.37, -1.3}, {-1.7, -1.7}};
    std::vector<double> angles = {0,    -0.0, 7.5,      -7.5,  0.1, 1e-9, 359.999,
                                  -345, 1e6,  -123.456, 720.5, 90,  -90,  180};
    for (int a = 15; a < 360; a += 15) angles.push_back(a), angles.push_back(-a);
    const double places[][2] = {{0, 0},         {-0.0, 5},      {1e-300, -1e-300},
                                {640.123, 360}, {-3e5, 2.75e5}, {1048575.5, -1048575.5},
                                {2e6, -2e6},    {1e15, 3.3e14}};
    int checked = 0;
    for (const Sprite* s : sprites)
        for (const auto& sc : scales)
            for (double angle : angles)
                for (const auto& at : places) {
                    CoreTestShape* e = place(*s, at[0], at[1], sc[0], sc[1], angle);
                    const Box want = plain_polygon_box(*s, at[0], at[1], sc[0], sc[1], angle);
                    const Box got = World::box_of(*e);
                    const Box placed = World::placed(*e).box;
                    const std::string where = "angle " + std::to_string(angle) + " at " +
                                              std::to_string(at[0]) + "," + std::to_string(at[1]);
                    for (const auto& [g, p, w] :
                         {std::tuple{got.left, placed.left, want.left},
                          std::tuple{got.top, placed.top, want.top},
                          std::tuple{got.right, placed.right, want.right},
                          std::tuple{got.bottom, placed.bottom, want.bottom}}) {
                        ASSERT_TRUE(same_bits(g, w)) << where << ": " << g << " vs " << w;
                        ASSERT_TRUE(same_bits(p, w)) << where << ": " << p << " vs " << w;
                    }
                    // The bounds the autoplayer trusts instead of the box hold the box's half
                    // width.
                    double lo, hi;
                    ASSERT_TRUE(ellipse_half_width_bounds(*s, at[0], sc[0], sc[1], lo, hi));
                    EXPECT_LE(lo, (want.right - want.left) / 2) << where;
                    EXPECT_GE(hi, (want.right - want.left) / 2) << where;
                    if (std::abs(at[0]) < 1e7) {
                        EXPECT_GT(lo, 0.99 * std::min(std::abs(sc[0]) * s->shape.rx,
                                                      std::abs(sc[1]) * s->shape.ry))
                            << "tight enough to spare the box on most frames";
                    }
                    game.world.destroy(e);
                    ++checked;
                }
    game.step(InputFrame{});
    EXPECT_GT(checked, 3000);
}

// The edges of a convex polygon answer a circle test only where the answer is plain, and then
// exactly as the polygon does: circles all around shelves, boxes, turned 24-gons and a thin
// sliver, many of them grazing an edge or a corner to within rounding.
TEST(CoreCollisionEdges, TheEdgesAnswerAsThePolygonDoesOrLeaveItToIt) {
    std::vector<std::vector<Vec2>> polygons = {
        // A shelf as the play room places it, and mirrored.
        {{326.5, 260}, {-393.5, 80}, {-393.5, 92}, {326.5, 272}},
        {{526.5, 260}, {1246.5, 80}, {1246.5, 92}, {526.5, 272}},
        {{0, 0}, {30, 0}, {30, 300}, {0, 300}},      // a box
        {{5, 5}, {5.0000001, 900}, {5.0000002, 5}},  // a sliver
    };
    for (const double turn : {0.0, 7.5, 33.3}) {
        std::vector<Vec2> oval;
        for (int i = 0; i < 24; ++i) {
            const double a = (i * 15 + turn) * std::numbers::pi / 180;
            oval.push_back({400 + 20 * std::cos(a), 300 + 30 * std::sin(a)});
        }
        polygons.push_back(oval);
        polygons.push_back({oval.rbegin(), oval.rend()});  // the other way round
    }
    Random rng(7);
    int plain = 0, asked = 0, grazing = 0;
    for (const auto& poly : polygons) {
        ConvexEdges edges;
        edges.build(poly);
        const bool sliver = poly.size() == 3;
        EXPECT_EQ(edges.usable, !sliver) << "every polygon here is convex, the sliver too thin";
        for (int k = 0; k < 20000; ++k) {
            // Near a corner or an edge of the polygon, or anywhere around it.
            const Vec2& p = poly[static_cast<size_t>(rng.below(static_cast<int>(poly.size())))];
            const Vec2& q = poly[(static_cast<size_t>(rng.below(static_cast<int>(poly.size()))))];
            const double t = rng.unit();
            double cx = p.x + t * (q.x - p.x) + (rng.unit() - 0.5) * 60;
            double cy = p.y + t * (q.y - p.y) + (rng.unit() - 0.5) * 60;
            double r = rng.unit() * 15;
            const bool graze = k % 4 == 0;
            if (graze) {
                // Grazing: the circle's edge at a corner, within a few units in the last place.
                r = std::hypot(cx - p.x, cy - p.y) * (1 + (rng.unit() - 0.5) * 1e-15);
                ++grazing;
            }
            const bool want = circle_meets_polygon(cx, cy, r, poly);
            const int got = edges.circle(cx, cy, r);
            if (got < 0) {
                if (!graze && !sliver) ++asked;
                continue;
            }
            if (!graze) ++plain;
            ASSERT_EQ(got == 1, want) << cx << "," << cy << " r " << r;
        }
    }
    EXPECT_GT(grazing, 0);
    // Circles clear of the outline are mostly answered from the edges (those by a corner, beyond
    // both its edges, are left to the polygon).
    EXPECT_GT(plain, 4 * asked) << plain << " answered, " << asked << " left";
    // A polygon that is not convex is never answered from its edges.
    ConvexEdges dented;
    dented.build({{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}});
    EXPECT_FALSE(dented.usable);
    EXPECT_EQ(dented.circle(5, 5, 1), -1);
}

}  // namespace
}  // namespace eggfall
