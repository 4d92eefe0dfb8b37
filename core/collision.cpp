#include "core/collision.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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
    for (size_t i = 0; i < a.size(); ++i) {
        const Vec2& p = a[i];
        const Vec2& q = a[(i + 1) % a.size()];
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

}  // namespace

void cos_sin_degrees(double angle, double& c, double& s) {
    // Spinning things come back to the same few angles; remembering the last ones gives the
    // very values std::cos and std::sin would, without working them out again.
    struct Entry {
        double angle = 0, c = 1, s = 0;
    };
    thread_local std::array<Entry, 64> memo{};
    std::uint64_t bits;
    std::memcpy(&bits, &angle, sizeof bits);
    Entry& e = memo[(bits ^ (bits >> 29) ^ (bits >> 47)) & 63];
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
    out.box = {out.poly[0].x, out.poly[0].y, out.poly[0].x, out.poly[0].y};
    for (const auto& v : out.poly) {
        out.box.left = std::min(out.box.left, v.x);
        out.box.right = std::max(out.box.right, v.x);
        out.box.top = std::min(out.box.top, v.y);
        out.box.bottom = std::max(out.box.bottom, v.y);
    }
}

bool polygons_overlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    return !separated_on_edges_of(a, b) && !separated_on_edges_of(b, a);
}

bool point_in_polygon(const std::vector<Vec2>& poly, double x, double y) {
    if (poly.size() < 3) return false;
    // Convex: the point is inside when it lies on the same side of every edge.
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % poly.size()];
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
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % poly.size()];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double len2 = ex * ex + ey * ey;
        double t = len2 > 0 ? ((cx - p.x) * ex + (cy - p.y) * ey) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double dx = cx - (p.x + t * ex), dy = cy - (p.y + t * ey);
        if (dx * dx + dy * dy <= r2) return true;
    }
    return false;
}

bool vertical_segment_meets_box(double x, double y1, double y2, const Box& box) {
    if (x < box.left || x > box.right) return false;
    const double lo = std::min(y1, y2);
    const double hi = std::max(y1, y2);
    return hi >= box.top && lo <= box.bottom;
}

}  // namespace eggfall
