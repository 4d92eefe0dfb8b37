#include "core/collision.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace eggfall {

namespace {

constexpr int kEllipseSides = 24;

// The unit circle's 24 corners, worked out once: an ellipse's polygon is then a scaling.
struct UnitCircle {
    std::array<double, kEllipseSides> cos{}, sin{};
    UnitCircle() {
        for (int i = 0; i < kEllipseSides; ++i) {
            const double a = 2 * std::numbers::pi * i / kEllipseSides;
            cos[i] = std::cos(a);
            sin[i] = std::sin(a);
        }
    }
};
const UnitCircle& unit_circle() {
    static const UnitCircle u;
    return u;
}

// The shape's outline in the sprite's own frame, written into `p` (its storage is reused).
void local_polygon(const Shape& s, std::vector<Vec2>& p) {
    p.clear();
    switch (s.type) {
        case Shape::Type::rect:
            p.insert(p.end(),
                     {{s.left, s.top}, {s.right, s.top}, {s.right, s.bottom}, {s.left, s.bottom}});
            return;
        case Shape::Type::ellipse: {
            const UnitCircle& u = unit_circle();
            p.reserve(kEllipseSides);
            for (int i = 0; i < kEllipseSides; ++i)
                p.push_back({s.cx + s.rx * u.cos[i], s.cy + s.ry * u.sin[i]});
            return;
        }
        case Shape::Type::polygon:
            p.insert(p.end(), s.points.begin(), s.points.end());
            return;
    }
}

// Projects a polygon onto an axis.
void project(const std::vector<Vec2>& p, double ax, double ay, double& lo, double& hi) {
    lo = hi = p[0].x * ax + p[0].y * ay;
    for (const auto& v : p) {
        const double d = v.x * ax + v.y * ay;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

bool separated_on_edges_of(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = a[i];
        const Vec2& q = a[i + 1 < n ? i + 1 : 0];
        const double ax = -(q.y - p.y);
        const double ay = q.x - p.x;
        if (ax == 0 && ay == 0) continue;
        double alo, ahi, blo, bhi;
        project(a, ax, ay, alo, ahi);
        project(b, ax, ay, blo, bhi);
        if (ahi < blo || bhi < alo) return true;
    }
    return false;
}

std::uint64_t bits_of(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}
// Spreads every bit of a key over the low ones (whole-number angles differ only in their top
// bits), so that a table indexed by the low bits finds them in different slots.
std::uint64_t mix_bits(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The bounding box of a polygon's corners, the first of equal corners kept.
Box box_of_corners(const std::vector<Vec2>& poly) {
    Box box{poly[0].x, poly[0].y, poly[0].x, poly[0].y};
    for (const auto& v : poly) {
        box.left = std::min(box.left, v.x);
        box.right = std::max(box.right, v.x);
        box.top = std::min(box.top, v.y);
        box.bottom = std::max(box.bottom, v.y);
    }
    return box;
}

// An ellipse's 24-gon as placed at one scale and turn, relative to the point it is placed at:
// corner i lands at ((x + ax[i]) + bx[i], (y - ay[i]) + by[i]), the very sums the placement
// makes. Eggs turn through the same few angles, so these are worked out once per angle and the
// turned egg's box needs no polygon, no sine and no cosine.
struct TurnedEllipse {
    // What the corners depend on, compared bit for bit (a turn of -0 is not one of 0).
    std::array<std::uint64_t, 9> key{};
    bool used = false;
    std::array<double, kEllipseSides> ax{}, bx{}, ay{}, by{};
    // For a placement within kNear of the origin, the corners that can give each side of the
    // box (left, right, top, bottom), in corner order. Any other corner lies further in by
    // more than the rounding of the sums can make up, so it never gives that side, nor ties.
    bool near_sides = false;
    std::array<std::array<std::uint8_t, kEllipseSides>, 4> side{};
    std::array<int, 4> sides{};
};

constexpr double kNear = 1 << 20;

void build_turned(TurnedEllipse& t, const Sprite& sprite, double xscale, double yscale,
                  double angle) {
    const Shape& sh = sprite.shape;
    const UnitCircle& u = unit_circle();
    double c, s;
    cos_sin_degrees(angle, c, s);
    bool finite = true;
    double reach = 0;
    for (int i = 0; i < kEllipseSides; ++i) {
        // As place_shape_into: the local corner, from the origin, scaled, then turned.
        const double vx = sh.cx + sh.rx * u.cos[i];
        const double vy = sh.cy + sh.ry * u.sin[i];
        const double lx = (vx - sprite.xorigin) * xscale;
        const double ly = (vy - sprite.yorigin) * yscale;
        t.ax[i] = lx * c;
        t.bx[i] = ly * s;
        t.ay[i] = lx * s;
        t.by[i] = ly * c;
        finite = finite && std::isfinite(t.ax[i]) && std::isfinite(t.bx[i]) &&
                 std::isfinite(t.ay[i]) && std::isfinite(t.by[i]);
        reach = std::max(
            {reach, std::abs(t.ax[i]) + std::abs(t.bx[i]), std::abs(t.ay[i]) + std::abs(t.by[i])});
    }
    t.near_sides = finite && reach < kNear;
    if (!t.near_sides) return;
    // Each sum carries at most two roundings of a value below kNear + reach; 8 units of the last
    // place of that bound is more than twice the most they can move a corner.
    const double slack = 8 * std::numeric_limits<double>::epsilon() / 2 * (kNear + reach);
    std::array<double, kEllipseSides> sx{}, sy{};
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    for (int i = 0; i < kEllipseSides; ++i) {
        sx[i] = t.ax[i] + t.bx[i];
        sy[i] = t.by[i] - t.ay[i];
        if (i == 0 || sx[i] < xlo) xlo = sx[i];
        if (i == 0 || sx[i] > xhi) xhi = sx[i];
        if (i == 0 || sy[i] < ylo) ylo = sy[i];
        if (i == 0 || sy[i] > yhi) yhi = sy[i];
    }
    t.sides = {0, 0, 0, 0};
    for (int i = 0; i < kEllipseSides; ++i) {
        const auto idx = static_cast<std::uint8_t>(i);
        if (sx[i] <= xlo + slack) t.side[0][t.sides[0]++] = idx;
        if (sx[i] >= xhi - slack) t.side[1][t.sides[1]++] = idx;
        if (sy[i] <= ylo + slack) t.side[2][t.sides[2]++] = idx;
        if (sy[i] >= yhi - slack) t.side[3][t.sides[3]++] = idx;
    }
}

const TurnedEllipse& turned_ellipse(const Sprite& sprite, double xscale, double yscale,
                                    double angle) {
    constexpr size_t kSlots = 128, kProbes = 8;
    thread_local std::array<TurnedEllipse, kSlots> table{};
    const Shape& sh = sprite.shape;
    // The angle first: it is what differs between the entries of one egg.
    const std::array<std::uint64_t, 9> key{
        bits_of(angle), bits_of(xscale),         bits_of(yscale),
        bits_of(sh.cx), bits_of(sh.cy),          bits_of(sh.rx),
        bits_of(sh.ry), bits_of(sprite.xorigin), bits_of(sprite.yorigin)};
    const auto same = [&](const TurnedEllipse& t) {
        for (size_t i = 0; i < key.size(); ++i)
            if (t.key[i] != key[i]) return false;
        return true;
    };
    const size_t home =
        static_cast<size_t>(mix_bits(key[0] ^ (key[1] << 1) ^ (key[2] << 2)) % kSlots);
    for (size_t k = 0; k < kProbes; ++k) {
        TurnedEllipse& t = table[(home + k) % kSlots];
        if (t.used && same(t)) return t;
        if (!t.used) {
            t.used = true;
            t.key = key;
            build_turned(t, sprite, xscale, yscale, angle);
            return t;
        }
    }
    // A full neighbourhood: the newcomer takes the home slot.
    TurnedEllipse& t = table[home];
    t.key = key;
    build_turned(t, sprite, xscale, yscale, angle);
    return t;
}

}  // namespace

void cos_sin_degrees(double angle, double& c, double& s) {
    // Spinning things come back to the same few angles; remembering the last ones gives the
    // very values std::cos and std::sin would, without working them out again.
    struct Entry {
        double angle = 0, c = 1, s = 0;
    };
    thread_local std::array<Entry, 64> memo{};
    Entry& e = memo[mix_bits(bits_of(angle)) & 63];
    if (std::memcmp(&e.angle, &angle, sizeof angle) != 0) {
        const double rad = angle * std::numbers::pi / 180.0;
        e = {angle, std::cos(rad), std::sin(rad)};
    }
    c = e.c;
    s = e.s;
}

PlacedShape place_shape(const Sprite& sprite, double x, double y, double xscale, double yscale,
                        double angle) {
    PlacedShape out;
    place_shape_into(out, sprite, x, y, xscale, yscale, angle);
    return out;
}

void place_shape_into(PlacedShape& out, const Sprite& sprite, double x, double y, double xscale,
                      double yscale, double angle) {
    out.changed();
    if (sprite.shape.type == Shape::Type::ellipse) {
        // The same corners the turned ellipse's box is taken from, so the two always agree.
        const TurnedEllipse& t = turned_ellipse(sprite, xscale, yscale, angle);
        out.poly.resize(kEllipseSides);
        for (int i = 0; i < kEllipseSides; ++i)
            out.poly[i] = {x + t.ax[i] + t.bx[i], y - t.ay[i] + t.by[i]};
        out.box = box_of_corners(out.poly);
        return;
    }
    local_polygon(sprite.shape, out.poly);
    if (out.poly.empty()) {
        out.box = {x, y, x - 1, y - 1};
        return;
    }
    double c, s;
    cos_sin_degrees(angle, c, s);
    for (auto& v : out.poly) {
        const double lx = (v.x - sprite.xorigin) * xscale;
        const double ly = (v.y - sprite.yorigin) * yscale;
        // Counterclockwise on a screen whose y grows downward.
        v.x = x + lx * c + ly * s;
        v.y = y - lx * s + ly * c;
    }
    out.box = box_of_corners(out.poly);
}

namespace {
template <bool kX, bool kLow>
double turned_side(const TurnedEllipse& t, int which, double at) {
    const auto& idx = t.side[which];
    const auto corner = [&](int i) { return kX ? at + t.ax[i] + t.bx[i] : at - t.ay[i] + t.by[i]; };
    double best = corner(idx[0]);
    for (int k = 1; k < t.sides[which]; ++k) {
        const double v = corner(idx[k]);
        best = kLow ? std::min(best, v) : std::max(best, v);
    }
    return best;
}
}  // namespace

Box ellipse_box(const Sprite& sprite, double x, double y, double xscale, double yscale,
                double angle) {
    const TurnedEllipse& t = turned_ellipse(sprite, xscale, yscale, angle);
    if (!t.near_sides || !(std::abs(x) <= kNear && std::abs(y) <= kNear)) {
        Box box;
        for (int i = 0; i < kEllipseSides; ++i) {
            const double vx = x + t.ax[i] + t.bx[i];
            const double vy = y - t.ay[i] + t.by[i];
            if (i == 0) box = {vx, vy, vx, vy};
            box.left = std::min(box.left, vx), box.right = std::max(box.right, vx);
            box.top = std::min(box.top, vy), box.bottom = std::max(box.bottom, vy);
        }
        return box;
    }
    // Only the corners that can give a side; taken in corner order, the first of equal ones
    // wins as it does over the whole polygon.
    return {turned_side<true, true>(t, 0, x), turned_side<false, true>(t, 2, y),
            turned_side<true, false>(t, 1, x), turned_side<false, false>(t, 3, y)};
}

bool ellipse_half_width_bounds(const Sprite& sprite, double x, double xscale, double yscale,
                               double& lo, double& hi) {
    const double a = sprite.shape.rx * std::abs(xscale);
    const double b = sprite.shape.ry * std::abs(yscale);
    const double reach = std::abs(sprite.shape.cx - sprite.xorigin) * std::abs(xscale) +
                         std::abs(sprite.shape.cy - sprite.yorigin) * std::abs(yscale);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(reach) || !std::isfinite(x))
        return false;
    // The corners' rounding is a few units in the last place of the coordinates involved.
    const double margin = 1e-9 * (1 + std::abs(x) + reach + a + b);
    static const double narrowest = std::cos(std::numbers::pi / kEllipseSides);
    lo = narrowest * std::min(a, b) - margin;
    hi = std::max(a, b) + margin;
    return true;
}

bool polygons_overlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    return !separated_on_edges_of(a, b) && !separated_on_edges_of(b, a);
}

bool point_in_polygon(const std::vector<Vec2>& poly, double x, double y) {
    if (poly.size() < 3) return false;
    // Convex: the point is inside when it lies on the same side of every edge.
    int sign = 0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[i + 1 < n ? i + 1 : 0];
        const double cross = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

bool circle_meets_box(double cx, double cy, double r, const Box& box) {
    const double nx = std::clamp(cx, box.left, box.right);
    const double ny = std::clamp(cy, box.top, box.bottom);
    const double dx = cx - nx;
    const double dy = cy - ny;
    return dx * dx + dy * dy <= r * r;
}

bool circle_meets_polygon(double cx, double cy, double r, const std::vector<Vec2>& poly) {
    if (poly.size() < 3) return false;
    if (point_in_polygon(poly, cx, cy)) return true;
    const double r2 = r * r;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[i + 1 < n ? i + 1 : 0];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double len2 = ex * ex + ey * ey;
        double t = len2 > 0 ? ((cx - p.x) * ex + (cy - p.y) * ey) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double dx = cx - (p.x + t * ex), dy = cy - (p.y + t * ey);
        if (dx * dx + dy * dy <= r2) return true;
    }
    return false;
}

void ConvexEdges::build(const std::vector<Vec2>& poly) {
    lines.clear();
    usable = false;
    reach = 0;
    const size_t n = poly.size();
    if (n < 3) return;
    // Which way round the corners go: the sign of the area.
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[i + 1 < n ? i + 1 : 0];
        area += p.x * q.y - q.x * p.y;
        reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
    }
    if (!std::isfinite(area) || !(reach < 1e9)) return;
    const double turn = area > 0 ? 1 : -1;
    // Far above the rounding of a corner against a line, far below the margin of circle().
    const double tiny = 1e-6 * (1 + reach);
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[i + 1 < n ? i + 1 : 0];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double len = std::hypot(ex, ey);
        if (len < tiny) return;  // too short to give a direction
        Line l;
        l.tx = ex / len;
        l.ty = ey / len;
        l.nx = turn * l.ty;
        l.ny = -turn * l.tx;
        l.c = l.nx * p.x + l.ny * p.y;
        l.a = l.tx * p.x + l.ty * p.y;
        l.b = l.tx * q.x + l.ty * q.y;
        // Plainly convex: every other corner lies well inside the edge's line.
        for (size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n) continue;
            if (l.nx * poly[j].x + l.ny * poly[j].y - l.c > -tiny) return;
        }
        lines.push_back(l);
    }
    usable = true;
}

namespace {
// Both circle() and circle_meets_polygon work with sums and products of coordinates no larger
// than `big`; each is off the exact figure by a few units in the last place of that, far below
// this margin.
double edge_margin(double big) { return 1e-9 * (1 + big); }
}  // namespace

int ConvexEdges::circle(double cx, double cy, double r, Why* why) const {
    // A circle more than the margin inside or outside the polygon's outline gets the same
    // answer from this and from circle_meets_polygon. Against a convex polygon: a centre whose
    // foot falls within an edge lies as far from the polygon as from that edge's line, inside
    // or out; a centre inside every edge's line is inside; a centre outside one edge's line
    // lies at least that far from the polygon, and outside one line and inside another it fails
    // the inside test.
    if (!usable || !(r >= 0)) return -1;
    const double big = std::max({reach, std::abs(cx), std::abs(cy), r});
    if (!(big < 1e9)) return -1;
    const double margin = edge_margin(big);
    double out = -1, in = -1;  // how far outside a line beyond the circle, inside another
    bool inside_all = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const double s = l.nx * cx + l.ny * cy - l.c;
        if (std::abs(s) <= r - 2 * margin) {
            const double t = l.tx * cx + l.ty * cy;
            if (t >= l.a + 2 * margin && t <= l.b - 2 * margin) {
                if (why) why->line = static_cast<int>(i);
                return 1;
            }
        }
        if (s > r + margin) out = std::max(out, s - r - margin);
        if (s < -margin) in = std::max(in, -s - margin);
        else inside_all = false;
        if (out > 0 && in > 0) {
            // Each line's figure moves no further than the centre does.
            if (why) why->clear = std::min(out, in) - 2 * margin;
            return 0;
        }
    }
    if (why) why->line = -1;
    return inside_all ? 1 : -1;
}

bool vertical_segment_meets_box(double x, double y1, double y2, const Box& box) {
    if (x < box.left || x > box.right) return false;
    const double lo = std::min(y1, y2);
    const double hi = std::max(y1, y2);
    return hi >= box.top && lo <= box.bottom;
}

}  // namespace eggfall
