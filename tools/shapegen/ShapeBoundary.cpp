/*
 * Chains parametric curves into half a profile and measures it by quadrature and bisection. The
 * arc, line and ellipse builders only phrase their curve and its derivative; AddCurve checks the
 * joint, stores the piece and moves the current point, from which the next arc or line starts. The
 * measures cut each piece at the asked height, add up the parts and double the sum for the
 * mirrored half. The circle helpers at the end compute joints for callers of ArcTo.
 */
#include "ShapeBoundary.h"

#include "GaussLegendre.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Orvo::Fluvio::ShapeGen {

namespace {
constexpr int kPanels = 16;
constexpr int kBisectionSteps = 200;
constexpr int kMaxSamples = 4000;
constexpr int kRefineSteps = 200;
constexpr double kGoldenRatio = 0.6180339887498949;
constexpr double kJointTolerance = 1e-12; // distance within which two pieces meet

double Angle(Point centre, Point p) {
    return std::atan2(p.y - centre.y, p.x - centre.x);
}
} // namespace

// Members initialise in declaration order, so position is ready when the two end heights are
// sampled from it. Only the ends are compared; the curve itself must not fall in between, because
// ParameterAtHeight bisects on height.
BoundaryPiece::BoundaryPiece(Curve position_, Curve derivative_)
    : position(std::move(position_)), derivative(std::move(derivative_)), yStart(position(0.0).y),
      yEnd(position(1.0).y) {
    if (yEnd < yStart)
        throw std::logic_error("boundary piece falls");
}

double BoundaryPiece::Length(double t0, double t1) const {
    if (t1 <= t0)
        return 0.0;
    return GaussLegendre::Default().Integrate(
        [this](double t) {
            const Point d = derivative(t);
            return std::hypot(d.x, d.y);
        },
        t0, t1, kPanels);
}

double BoundaryPiece::HalfArea(double t0, double t1) const {
    if (t1 <= t0)
        return 0.0;
    // Substituting dy = y'(t) dt turns the integral of x over the height into one over t.
    return GaussLegendre::Default().Integrate([this](double t) { return position(t).x * derivative(t).y; },
                                              t0, t1, kPanels);
}

double BoundaryPiece::ParameterAtHeight(double y) const {
    if (y <= yStart)
        return 0.0;
    if (y >= yEnd)
        return 1.0;
    double lo = 0.0;
    double hi = 1.0;
    // Keeps the height at lo below y and the height at hi at or above it. The loop normally ends
    // when no double lies strictly between lo and hi; the step cap bounds the search close to t =
    // 0, where doubles are very dense.
    for (int i = 0; i < kBisectionSteps; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi)
            break;
        if (position(mid).y < y)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

double BoundaryPiece::MaxX() const {
    // Golden-section search needs a single peak, so sampling first brackets the best one between
    // its two neighbouring samples.
    int best = 0;
    double bestX = position(0.0).x;
    for (int i = 1; i <= kMaxSamples; ++i) {
        const double x = position(static_cast<double>(i) / kMaxSamples).x;
        if (x > bestX) {
            bestX = x;
            best = i;
        }
    }
    // Golden-section refinement around the best sample.
    double lo = std::max(0.0, (best - 1.0) / kMaxSamples);
    double hi = std::min(1.0, (best + 1.0) / kMaxSamples);
    for (int i = 0; i < kRefineSteps && hi - lo > 1e-15; ++i) {
        const double m1 = hi - kGoldenRatio * (hi - lo);
        const double m2 = lo + kGoldenRatio * (hi - lo);
        if (position(m1).x < position(m2).x)
            lo = m1;
        else
            hi = m2;
    }
    // The best sample stays in the running, so refinement cannot make the result smaller.
    return std::max(bestX, position(0.5 * (lo + hi)).x);
}

void BoundaryPiece::ScaleX(double factor) {
    // The new closures own copies of the old curves; reaching them through the member would make
    // each curve call itself. Heights do not change, so yStart and yEnd stay valid.
    Curve p = position;
    Curve d = derivative;
    position = [p, factor](double t) {
        const Point q = p(t);
        return Point{factor * q.x, q.y};
    };
    derivative = [d, factor](double t) {
        const Point q = d(t);
        return Point{factor * q.x, q.y};
    };
}

ShapeBoundary::ShapeBoundary(bool closed_) : closed(closed_) {}

void ShapeBoundary::ArcTo(Point c, double r, Point end) {
    const double a0 = Angle(c, current);
    double a1 = Angle(c, end);
    // atan2 jumps from pi to -pi on the left of the centre. An arc from 3pi/4 to -3pi/4 thus ends
    // at 5pi/4 and turns a quarter circle counter-clockwise instead of three quarters backwards.
    if (a1 < a0)
        a1 += 2.0 * std::numbers::pi;
    // The rounded radii of a fitted outline can leave the current point off this arc's circle by more than
    // rounding; the radius then eases from the current point's distance onto the circle, so that the
    // outline closes. An arc that starts on its circle keeps its radius.
    const double r0 = std::hypot(current.x - c.x, current.y - c.y);
    const double dr = std::fabs(r0 - r) > kJointTolerance ? r - r0 : 0.0;
    AddCurve(
        [c, r, r0, dr, a0, a1](double t) {
            const double a = a0 + t * (a1 - a0);
            const double radius = dr == 0.0 ? r : r0 + t * dr;
            return Point{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
        },
        [r, r0, dr, a0, a1](double t) {
            const double a = a0 + t * (a1 - a0);
            if (dr == 0.0)
                return Point{-r * std::sin(a) * (a1 - a0), r * std::cos(a) * (a1 - a0)};
            const double radius = r0 + t * dr;
            // Product rule: while the radius eases, its own change dr adds a radial part to the
            // turning part.
            return Point{dr * std::cos(a) - radius * std::sin(a) * (a1 - a0),
                         dr * std::sin(a) + radius * std::cos(a) * (a1 - a0)};
        });
}

void ShapeBoundary::LineTo(Point end) {
    const Point start = current;
    AddCurve(
        [start, end](double t) {
            return Point{start.x + t * (end.x - start.x), start.y + t * (end.y - start.y)};
        },
        [start, end](double) {
            return Point{end.x - start.x, end.y - start.y};
        });
}

void ShapeBoundary::EllipseArc(Point c, double ax, double ay, double phi0, double phi1) {
    // Unlike ArcTo, this does not look at the current point: phi0 must already land on it once a
    // piece exists, or AddCurve throws.
    AddCurve(
        [c, ax, ay, phi0, phi1](double t) {
            const double a = phi0 + t * (phi1 - phi0);
            return Point{c.x + ax * std::cos(a), c.y + ay * std::sin(a)};
        },
        [ax, ay, phi0, phi1](double t) {
            const double a = phi0 + t * (phi1 - phi0);
            return Point{-ax * std::sin(a) * (phi1 - phi0), ay * std::cos(a) * (phi1 - phi0)};
        });
}

void ShapeBoundary::AddCurve(BoundaryPiece::Curve position, BoundaryPiece::Curve derivative) {
    if (!pieces.empty()) {
        // Each piece is evaluated from its own centre or formula, so its start lands a rounding error away
        // from where the previous piece ended, and a height in that sliver would meet no piece. The piece
        // starts exactly at the current point instead; one that starts farther away is a broken outline.
        const Point start = current;
        const Point own = position(0.0);
        if (std::hypot(own.x - start.x, own.y - start.y) > kJointTolerance)
            throw std::logic_error("boundary does not close at a joint");
        position = [inner = std::move(position), start](double t) { return t == 0.0 ? start : inner(t); };
    }
    // Built after the start is pinned, so yStart equals the previous piece's yEnd exactly.
    pieces.emplace_back(std::move(position), std::move(derivative));
    current = pieces.back().At(1.0);
}

void ShapeBoundary::ScaleX(double factor) {
    for (BoundaryPiece& piece : pieces)
        piece.ScaleX(factor);
    // Keeps the current point on the stretched end, so that a later piece can still join there.
    current.x *= factor;
}

double ShapeBoundary::Height() const {
    double h = 0.0;
    for (const BoundaryPiece& piece : pieces)
        h = std::max(h, piece.YEnd());
    return h;
}

double ShapeBoundary::MaxWidth() const {
    double x = 0.0;
    for (const BoundaryPiece& piece : pieces)
        x = std::max(x, piece.MaxX());
    return 2.0 * x;
}

double ShapeBoundary::Area(double y) const {
    double half = 0.0;
    for (const BoundaryPiece& piece : pieces) {
        // A horizontal piece has dy = 0 and encloses no area of its own. A piece wholly below y is
        // taken in full, since ParameterAtHeight then returns 1.
        if (piece.IsHorizontal() || piece.YStart() >= y)
            continue;
        half += piece.HalfArea(0.0, piece.ParameterAtHeight(y));
    }
    return 2.0 * half;
}

double ShapeBoundary::Perimeter(double y) const {
    // A flat lid starts at the full height, so the test YStart() < y leaves it out at every depth
    // up to there. Only this flag adds it, and the perimeter jumps by the lid's width when the
    // section fills.
    const bool full = closed && y >= Height();
    double half = 0.0;
    for (const BoundaryPiece& piece : pieces) {
        if (piece.IsHorizontal()) {
            if (full || piece.YStart() < y)
                half += piece.Length(0.0, 1.0);
        } else if (full) {
            half += piece.Length(0.0, 1.0);
        } else if (piece.YStart() < y) {
            half += piece.Length(0.0, piece.ParameterAtHeight(y));
        }
    }
    return 2.0 * half;
}

double ShapeBoundary::Width(double y) const {
    double x = 0.0;
    for (const BoundaryPiece& piece : pieces) {
        if (piece.IsHorizontal()) {
            if (piece.YStart() == y)
                x = std::max({x, piece.At(0.0).x, piece.At(1.0).x});
        } else if (piece.YStart() <= y && y <= piece.YEnd()) {
            x = std::max(x, piece.At(piece.ParameterAtHeight(y)).x);
        }
    }
    return 2.0 * x;
}

double ShapeBoundary::DepthOfArea(double area) const {
    // Relies on the area growing with depth. A value above the full area drives the result to
    // Height(), and zero or less drives it towards 0.
    double lo = 0.0;
    double hi = Height();
    for (int i = 0; i < kBisectionSteps; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi)
            break;
        if (Area(mid) < area)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

Point TangentPoint(Point c1, double r1, Point c2, double r2) {
    // The line from the larger centre through the smaller one meets both circles where they touch,
    // so the argument order does not matter but the centres must differ. With rounded radii the
    // point lies on the larger circle and slightly off the smaller, a gap that ArcTo eases out.
    const Point big = r1 >= r2 ? c1 : c2;
    const Point small = r1 >= r2 ? c2 : c1;
    const double r = std::max(r1, r2);
    const double d = std::hypot(small.x - big.x, small.y - big.y);
    return Point{big.x + r * (small.x - big.x) / d, big.y + r * (small.y - big.y) / d};
}

Point TangentPointOnLine(Point c, Point p, Point d) {
    const double len = std::hypot(d.x, d.y);
    const Point u{d.x / len, d.y / len};
    // Projects the centre onto the line; the foot of that perpendicular is the tangency, so the
    // radius is not needed and d may have any length but zero.
    const double s = (c.x - p.x) * u.x + (c.y - p.y) * u.y;
    return Point{p.x + s * u.x, p.y + s * u.y};
}

Point CircleIntersection(Point c1, double r1, Point c2, double r2) {
    const double dx = c2.x - c1.x;
    const double dy = c2.y - c1.y;
    const double d = std::hypot(dx, dy);
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    // Here a is the distance from c1 to the common chord and h is half that chord. The clamp keeps
    // rounding from giving a negative root when the circles barely touch.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const Point m{c1.x + a * dx / d, c1.y + a * dy / d};
    const Point p1{m.x + h * dy / d, m.y - h * dx / d};
    const Point p2{m.x - h * dy / d, m.y + h * dx / d};
    return p1.x >= p2.x ? p1 : p2;
}

} // namespace Orvo::Fluvio::ShapeGen
