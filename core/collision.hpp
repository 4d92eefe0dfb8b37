#pragma once
// Collision geometry in view coordinates: a sprite's shape placed, scaled and rotated.

#include <cmath>
#include <vector>

#include "core/sprite.hpp"

namespace eggfall {

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(double x, double y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// A convex polygon's edges as lines, for telling at a glance where a circle lies against it.
struct ConvexEdges {
    struct Line {
        double nx, ny, c;     // the outward unit normal, and the line: nx x + ny y = c
        double tx, ty, a, b;  // the unit direction along the edge, and the edge: a <= t . p <= b
    };
    std::vector<Line> lines;
    // False for a polygon that is not plainly convex, or too small or too large to tell.
    bool usable = false;
    double reach = 0;  // the largest coordinate of a corner, in size
    void build(const std::vector<Vec2>& poly);
    // What made an answer plain: for a 1, the line whose edge holds the centre's foot well
    // within the circle (or -1: the centre lies inside); for a 0, how far the centre may move
    // (in x and y together) before the 0 could change.
    struct Why {
        int line = -1;
        double clear = 0;
    };
    // What circle_meets_polygon(cx, cy, r, poly) answers, where that is plain from the lines: 1
    // (it meets) or 0 (it does not); -1 where the circle is too near to call (within far more
    // than the rounding of either) and the polygon must be asked itself.
    int circle(double cx, double cy, double r, Why* why = nullptr) const;
    // Whether the circle plainly meets the polygon by the edge of line `line` alone, as
    // circle() would find it there (with a margin at least as wide): its 1 holds for this
    // circle. `line` must be one circle() gave.
    bool near_line(int line, double cx, double cy, double r) const {
        const Line& l = lines[static_cast<size_t>(line)];
        // At least circle()'s margin: the sum is no smaller than the largest of its parts.
        const double margin = 1e-9 * (1 + reach + std::abs(cx) + std::abs(cy) + r);
        const double s = l.nx * cx + l.ny * cy - l.c;
        if (!(std::abs(s) <= r - 2 * margin) || !(margin < 1)) return false;
        const double t = l.tx * cx + l.ty * cy;
        return t >= l.a + 2 * margin && t <= l.b - 2 * margin;
    }
};

// A shape in view coordinates as a convex polygon (ellipses become 24-gons) and its bounding box.
struct PlacedShape {
    std::vector<Vec2> poly;
    Box box;
    // The polygon's edges, made when first asked for (they stay until the polygon changes).
    const ConvexEdges& edges() const {
        if (!edges_made_) {
            edges_.build(poly);
            edges_made_ = true;
        }
        return edges_;
    }
    // Says the polygon changed: its edges are made anew when next asked for.
    void changed() { edges_made_ = false; }

private:
    mutable ConvexEdges edges_;
    mutable bool edges_made_ = false;
};

// Places `sprite`'s shape with its origin at (x, y); angle in degrees, counterclockwise on screen.
PlacedShape place_shape(const Sprite& sprite, double x, double y, double xscale, double yscale,
                        double angle);
// The same into an existing shape, reusing its storage.
void place_shape_into(PlacedShape& out, const Sprite& sprite, double x, double y, double xscale,
                      double yscale, double angle);

// The bounding box of the ellipse of `sprite` as place_shape_into would place it, bit for bit,
// without building its polygon.
Box ellipse_box(const Sprite& sprite, double x, double y, double xscale, double yscale,
                double angle);

// Bounds on half the width of that box at any angle, for a placement at x: the 24-gon of an
// ellipse of half axes a and b, turned anyhow, is between cos 7.5 degrees times the smaller
// and the larger of them wide on each side, and the rounding of the box adds far less than
// the margin given here. False for a scale that is not finite.
bool ellipse_half_width_bounds(const Sprite& sprite, double x, double xscale, double yscale,
                               double& lo, double& hi);

// cos and sin of an angle in degrees (counterclockwise on screen), as std::cos and std::sin
// give them.
void cos_sin_degrees(double angle, double& c, double& s);

bool polygons_overlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b);
bool point_in_polygon(const std::vector<Vec2>& poly, double x, double y);
bool circle_meets_box(double cx, double cy, double r, const Box& box);
// A circle meets a convex polygon: its centre lies inside, or an edge comes within r.
bool circle_meets_polygon(double cx, double cy, double r, const std::vector<Vec2>& poly);
bool vertical_segment_meets_box(double x, double y1, double y2, const Box& box);
// circle_meets_polygon for a placed shape, from its edges where the answer is plain: the same
// answer, bit for bit, at a fraction of the work.
inline bool circle_meets_shape(double cx, double cy, double r, const PlacedShape& shape) {
    const int plain = shape.edges().circle(cx, cy, r);
    return plain >= 0 ? plain == 1 : circle_meets_polygon(cx, cy, r, shape.poly);
}

}  // namespace eggfall
