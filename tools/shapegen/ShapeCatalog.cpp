/*
 * Draws a family of sewer-like profiles, each scaled to height 1, and lists them together with
 * stated table rows. Each shape function builds its right half from the invert up, mostly as
 * circular arcs whose joints come from the tangency helpers, and ends on the axis if the section
 * is closed. Order matters, because each arc or line starts at the boundary's current point.
 * ShapeCatalog stores these functions uncalled beside their rows, through the Classic, German and
 * Rectangle wrappers that fill in the shared settings.
 */
#include "ShapeCatalog.h"

#include <cmath>
#include <numbers>

namespace Orvo::Fluvio::ShapeGen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;

// ---- recurring parts -------------------------------------------------------------------------------------

// Arc about c from the current point up to its vertical tangent on the right (angle 0).
void ArcToSpringline(ShapeBoundary& b, Point c, double radius) {
    b.ArcTo(c, radius, {c.x + radius, c.y});
}

// Arc about c from the current point up to the axis at its top (angle pi/2).
void ArcToCrown(ShapeBoundary& b, Point c, double radius) {
    b.ArcTo(c, radius, {c.x, c.y + radius});
}

// Invert arc about c, then the next arc from their tangency.
void InvertThenTangent(ShapeBoundary& b, Point invert, double invertRadius, Point next, double nextRadius) {
    // Adds the invert arc only. The caller must go on with the arc about next, using the same
    // centre and radius, or the joint is no longer smooth.
    b.ArcTo(invert, invertRadius, TangentPoint(invert, invertRadius, next, nextRadius));
}

// Lower part P1 of the mouth profiles: invert arc 2r, side arcs 3r/8 about (5r/8, r/2). Ends at the
// tangency with the side arc; returns the side arc's centre.
Point LowerPartP1(ShapeBoundary& b, double r) {
    // The centres are sqrt(0.625^2 + 1.5^2) r = 1.625 r apart, which is 2r - 3r/8, so the arcs
    // touch exactly. The side circle reaches x = 5r/8 + 3r/8 = r at height r/2.
    const Point invert{0.0, 2.0 * r};
    const Point side{5.0 * r / 8.0, r / 2.0};
    InvertThenTangent(b, invert, 2.0 * r, side, 3.0 * r / 8.0);
    // Handing back the centre lets the caller decide where the side arc stops: at its widest point
    // or further up, at a tangency with the crown.
    return side;
}

// Lower part P2: invert arc 2r, springer arcs r/4 about (3r/4, (2 - sqrt(2.5)) r) up to the vertical wall.
void LowerPartP2(ShapeBoundary& b, double r) {
    // The centre distance is sqrt(0.5625 + 2.5) r = 1.75 r = 2r - r/4, hence the odd height of the
    // springer centre. The part ends at x = r, about 0.419 r above the invert.
    const Point invert{0.0, 2.0 * r};
    const Point springer{0.75 * r, (2.0 - std::sqrt(2.5)) * r};
    InvertThenTangent(b, invert, 2.0 * r, springer, r / 4.0);
    ArcToSpringline(b, springer, r / 4.0);
}

// Two semicircles of radius r about (0, r) and (0, 1 - r) joined by vertical walls.
ShapeBoundary StretchedCircle(double r) {
    ShapeBoundary b(true);
    ArcToSpringline(b, {0.0, r}, r);
    // The wall is 1 - 2r long, 0.2 for r = 0.4. With r above 0.5 it would run downwards and the
    // piece would be rejected.
    b.LineTo({r, 1.0 - r});
    ArcToCrown(b, {0.0, 1.0 - r}, r);
    return b;
}

// Rectangle of width `width` and height 1 with a flat lid; the floor rises 1 in 3 from a flat middle strip
// (share of the width) to the walls.
ShapeBoundary SlopedFloorRectangle(double width, double stripShare) {
    constexpr double kFloorRun = 3.0;
    ShapeBoundary b(true);
    const double half = width / 2.0;
    const double strip = stripShare * half;
    // Without a strip this line would have no length. For width 2 and share 0.2 it ends at x =
    // 0.2, and the slope then meets the wall at height 0.8 / 3 = 0.267.
    if (strip > 0.0)
        b.LineTo({strip, 0.0});
    b.LineTo({half, (half - strip) / kFloorRun});
    b.LineTo({half, 1.0});
    // The lid is horizontal, so it adds to the perimeter only at full depth.
    b.LineTo({0.0, 1.0});
    return b;
}

ShapeBoundary TrueEllipse(double span) {
    ShapeBoundary b(true);
    const Point c{0.0, 0.5};
    // The height 0.5 + 0.5 sin(phi) rises all the way from -pi/2 to pi/2, as the pieces require;
    // the two quarters meet at the widest point.
    b.EllipseArc(c, span / 2.0, 0.5, -kHalfPi, 0.0);
    b.EllipseArc(c, span / 2.0, 0.5, 0.0, kHalfPi);
    return b;
}

// ---- classic family --------------------------------------------------------------------------------------

ShapeBoundary Circle() {
    ShapeBoundary b(true);
    ArcToSpringline(b, {0.0, 0.5}, 0.5);
    ArcToCrown(b, {0.0, 0.5}, 0.5);
    return b;
}

ShapeBoundary Egg() {
    const double r = 1.0 / 3.0;
    const Point invert{0.0, r / 2.0};
    const Point side{-2.0 * r, 2.0 * r};
    const Point crown{0.0, 2.0 * r};
    ShapeBoundary b(true);
    // The tangency is 3r from the side centre in the direction (0.8, -0.6), which is (0.4 r, 0.2
    // r) or about (0.133, 0.067).
    InvertThenTangent(b, invert, r / 2.0, side, 3.0 * r);
    // The side centre is 2r left of the axis and level with the crown centre, so this arc reaches
    // x = r with a vertical tangent, just where the crown arc begins.
    b.ArcTo(side, 3.0 * r, {r, 2.0 * r});
    ArcToCrown(b, crown, r);
    return b;
}

ShapeBoundary Horseshoe() {
    const Point invert{0.0, 1.0};
    const Point side{-0.5, 0.5};
    ShapeBoundary b(true);
    // The invert and side circles have equal radii and cross instead of touching, so TangentPoint
    // does not apply. They meet at about (0.411, 0.089), which leaves a corner at the foot of the
    // wall.
    b.ArcTo(invert, 1.0, CircleIntersection(invert, 1.0, side, 1.0));
    b.ArcTo(side, 1.0, {0.5, 0.5});
    ArcToCrown(b, {0.0, 0.5}, 0.5);
    return b;
}

ShapeBoundary BasketHandle() {
    constexpr double kInvertRadius = 1.2384;
    constexpr double kLowerSideRadius = 0.2920;
    constexpr double kSideRadius = 1.1543;
    constexpr double kHalfWidth = 0.944 / 2.0;
    constexpr double kWidestHeight = 0.3093;
    constexpr double kHaunchRadius = 0.2904;
    const Point haunch{0.0833, 0.7096};
    const Point invert{0.0, kInvertRadius};
    // Both side circles are centred at the widest height and placed so that their right edge is at
    // the half width 0.472. They therefore share a vertical tangent there and need no computed
    // tangency.
    const Point lowerSide{kHalfWidth - kLowerSideRadius, kWidestHeight};
    const Point side{kHalfWidth - kSideRadius, kWidestHeight};
    ShapeBoundary b(true);
    InvertThenTangent(b, invert, kInvertRadius, lowerSide, kLowerSideRadius);
    ArcToSpringline(b, lowerSide, kLowerSideRadius);
    b.ArcTo(side, kSideRadius, TangentPoint(side, kSideRadius, haunch, kHaunchRadius));
    ArcToCrown(b, haunch, kHaunchRadius);
    // The haunch centre lies 0.0833 right of the axis, so its arc tops out there and a short flat
    // crown closes the section. Taking the height from the current point keeps the line exactly
    // level; a rounding error downwards would make the piece fall.
    b.LineTo({0.0, b.Current().y});
    return b;
}

ShapeBoundary Gothic() {
    constexpr double kInvertRadius = 0.42;
    constexpr double kSpringline = 0.4849;
    constexpr double kArchRadius = 0.5259;
    // The arch circle reaches -0.1059 + 0.5259 = 0.42, the half width, so it continues the wall
    // smoothly.
    const Point arch{-0.1059, kSpringline};
    ShapeBoundary b(true);
    ArcToSpringline(b, {0.0, kInvertRadius}, kInvertRadius);
    b.LineTo({kInvertRadius, kSpringline});
    // Height at which the arch circle crosses the axis, by Pythagoras: 0.4849 + 0.5151, or about
    // 1. The centre is off the axis, so the two mirrored arcs meet there in a point.
    b.ArcTo(arch, kArchRadius, {0.0, arch.y + std::sqrt(kArchRadius * kArchRadius - arch.x * arch.x)});
    return b;
}

ShapeBoundary Catenary() {
    constexpr double kInvertRadius = 1.2676;
    constexpr double kSpringerRadius = 0.2827;
    constexpr double kHalfWidth = 0.45;
    constexpr double kSpringerHeight = 0.2970;
    constexpr double kCatenaryParameter = 0.2366;
    const Point invert{0.0, kInvertRadius};
    const Point springer{kHalfWidth - kSpringerRadius, kSpringerHeight};
    // Hanging chain turned upside down, with its top at height 1 on the axis. At the half width
    // 0.45 it has come down to about 0.426, where the vertical wall ends.
    const auto crownY = [](double x) {
        return 1.0 - kCatenaryParameter * (std::cosh(x / kCatenaryParameter) - 1.0);
    };
    ShapeBoundary b(true);
    InvertThenTangent(b, invert, kInvertRadius, springer, kSpringerRadius);
    ArcToSpringline(b, springer, kSpringerRadius);
    b.LineTo({kHalfWidth, crownY(kHalfWidth)});
    b.AddCurve(
        [crownY](double t) {
            // x runs from the half width back to 0 as t grows, so that the height rises along the
            // piece.
            return Point{kHalfWidth * (1.0 - t), crownY(kHalfWidth * (1.0 - t))};
        },
        [](double t) {
            const double x = kHalfWidth * (1.0 - t);
            // The curve falls with growing x while x falls with t; the two minus signs cancel and
            // dy/dt is positive up to the crown.
            return Point{-kHalfWidth, kHalfWidth * std::sinh(x / kCatenaryParameter)};
        });
    return b;
}

ShapeBoundary SemiElliptical() {
    constexpr double kInvertRadius = 1.1798;
    constexpr double kSpringerRadius = 0.0961;
    constexpr double kSpringerHeight = 0.1742;
    constexpr double kHalfWidth = 0.5;
    const Point invert{0.0, kInvertRadius};
    const Point springer{kHalfWidth - kSpringerRadius, kSpringerHeight};
    ShapeBoundary b(true);
    InvertThenTangent(b, invert, kInvertRadius, springer, kSpringerRadius);
    ArcToSpringline(b, springer, kSpringerRadius);
    // Centred level with the springer, the ellipse starts at (0.5, 0.1742) with a vertical
    // tangent, exactly where the springer arc ended. Its half height 1 - 0.1742 brings the crown
    // to 1.
    b.EllipseArc({0.0, kSpringerHeight}, kHalfWidth, 1.0 - kSpringerHeight, 0.0, kHalfPi);
    return b;
}

ShapeBoundary SemiCircular() {
    constexpr double kInvertRadius = 2.2947;
    constexpr double kCrownRadius = 0.82;
    constexpr double kCrownCentre = 0.18;
    ShapeBoundary b(true);
    // Height of the flat invert arc at x = 0.82, about 0.1515. The wall from there to 0.18 is
    // short, and it meets the invert in a corner.
    const double footY =
        kInvertRadius - std::sqrt(kInvertRadius * kInvertRadius - kCrownRadius * kCrownRadius);
    b.ArcTo({0.0, kInvertRadius}, kInvertRadius, {kCrownRadius, footY});
    b.LineTo({kCrownRadius, kCrownCentre});
    ArcToCrown(b, {0.0, kCrownCentre}, kCrownRadius);
    return b;
}

// ---- German family ---------------------------------------------------------------------------------------

ShapeBoundary Maul() {
    const double r = 2.0 / 3.0;
    ShapeBoundary b(true);
    const Point side = LowerPartP1(b, r);
    ArcToSpringline(b, side, 3.0 * r / 8.0);
    // The crown centre is level with the side centre, at r/2, and the side arc ends at x = r, so
    // the crown arc takes over with the same vertical tangent. The top is at 1.5 r = 1.
    ArcToCrown(b, {0.0, r / 2.0}, r);
    return b;
}

ShapeBoundary MaulUSA() {
    constexpr double kSqueeze = 0.9;
    ShapeBoundary b = Maul();
    // Only widths shrink, from 4/3 to 1.2; the height stays 1. The arcs become parts of ellipses,
    // which is why the finished boundary is scaled and not the radii.
    b.ScaleX(kSqueeze);
    return b;
}

ShapeBoundary Halbschale() {
    // Open at the top: the boundary ends at the widest point (1, 1), and the water surface there
    // does not count as wall.
    ShapeBoundary b(false);
    ArcToSpringline(b, {0.0, 1.0}, 1.0);
    return b;
}

ShapeBoundary EiUeberhoeht() {
    const double r = 1.0 / 3.5;
    const Point invert{0.0, r / 2.0};
    const Point side{-2.0 * r, 2.0 * r};
    const Point crown{0.0, 31.0 * r / 12.0};
    ShapeBoundary b(true);
    InvertThenTangent(b, invert, r / 2.0, side, 3.0 * r);
    // One arc runs through its widest point (r, 2r) and on to the tangency at (0.88 r, 2.84 r).
    // The largest width thus lies inside a piece, not at a joint, and MaxX has to search for it.
    b.ArcTo(side, 3.0 * r, TangentPoint(side, 3.0 * r, crown, 11.0 * r / 12.0));
    ArcToCrown(b, crown, 11.0 * r / 12.0);
    return b;
}

ShapeBoundary EiBreit() {
    const double r = 0.4;
    const Point invert{0.0, r / 2.0};
    // The centre distance is sqrt(0.75^2 + 1) r = 1.25 r = 7r/4 - r/2, so the invert touches the
    // side arc, which reaches x = -0.75 r + 1.75 r = r level with the crown centre.
    const Point side{-0.75 * r, 1.5 * r};
    ShapeBoundary b(true);
    InvertThenTangent(b, invert, r / 2.0, side, 7.0 * r / 4.0);
    ArcToSpringline(b, side, 7.0 * r / 4.0);
    ArcToCrown(b, {0.0, 1.5 * r}, r);
    return b;
}

ShapeBoundary EiGedrueckt() {
    const double r = 0.5;
    const Point invert{0.0, r / 2.0};
    // The two side centres mirror each other about the axis at the same height. Their radii differ
    // by 10r/16, the distance between them, so both arcs pass through (r, 5r/4) with a vertical
    // tangent and can be joined there.
    const Point lowerSide{-5.0 * r / 16.0, 5.0 * r / 4.0};
    const Point upperSide{5.0 * r / 16.0, 5.0 * r / 4.0};
    const Point crown{0.0, r / 2.0};
    ShapeBoundary b(true);
    InvertThenTangent(b, invert, r / 2.0, lowerSide, 21.0 * r / 16.0);
    ArcToSpringline(b, lowerSide, 21.0 * r / 16.0);
    b.ArcTo(upperSide, 11.0 * r / 16.0, TangentPoint(upperSide, 11.0 * r / 16.0, crown, 1.5 * r));
    ArcToCrown(b, crown, 1.5 * r);
    return b;
}

ShapeBoundary Drachen() {
    const double r = 0.5;
    const Point invert{0.0, r / 2.0};
    const Point side{r / 2.0, r};
    const double diagonal = kPi / 4.0;
    ShapeBoundary b(true);
    // The invert arc stops at -45 degrees, about (0.177, 0.073), where its tangent climbs at 45
    // degrees. The wall must therefore keep the direction (1, 1) to leave it smoothly; it meets
    // the side circle at about (0.427, 0.323).
    const Point lineStart{invert.x + r / 2.0 * std::cos(-diagonal), invert.y + r / 2.0 * std::sin(-diagonal)};
    b.ArcTo(invert, r / 2.0, lineStart);
    b.LineTo(TangentPointOnLine(side, lineStart, {1.0, 1.0}));
    ArcToSpringline(b, side, r / 2.0);
    ArcToCrown(b, {0.0, r}, r);
    return b;
}

ShapeBoundary MaulUeberhoeht() {
    const double r = 0.5;
    ShapeBoundary b(true);
    const Point side = LowerPartP1(b, r);
    ArcToSpringline(b, side, 3.0 * r / 8.0);
    // Vertical wall from r/2 to r, between the widest points of the side arc and the crown arc; it
    // lifts the crown so that 2r = 1.
    b.LineTo({r, r});
    ArcToCrown(b, {0.0, r}, r);
    return b;
}

ShapeBoundary MaulGedrueckt() {
    const double r = 0.8;
    const Point crown{0.0, r / 6.0};
    ShapeBoundary b(true);
    const Point side = LowerPartP1(b, r);
    // The crown centre at r/6 is below the side centre at r/2, so the side arc goes past its
    // widest point and up to about (0.956 r, 0.676 r) before the crown takes over. The height is
    // r/6 + 13r/12 = 1.25 r = 1.
    b.ArcTo(side, 3.0 * r / 8.0, TangentPoint(side, 3.0 * r / 8.0, crown, 13.0 * r / 12.0));
    ArcToCrown(b, crown, 13.0 * r / 12.0);
    return b;
}

ShapeBoundary MaulGestreckt() {
    const double r = 1.0 / 1.75;
    ShapeBoundary b(true);
    LowerPartP2(b, r);
    // The wall runs from the springer at about 0.419 r to 0.75 r. With the crown radius on top,
    // the height is 1.75 r = 1.
    b.LineTo({r, 0.75 * r});
    ArcToCrown(b, {0.0, 0.75 * r}, r);
    return b;
}

ShapeBoundary MaulGestaucht() {
    constexpr double kCrownRadius = 1.5;
    constexpr double kHaunchRadius = 0.42554;
    constexpr double kSideRadius = 0.34447;
    constexpr double kLowerSideRadius = 0.34827;
    constexpr double kTangentHeight = 0.42900;
    constexpr double kInvertRadius = 3.01913;
    constexpr double kHalfWidth = 1.0;
    const Point crown{0.0, -0.5};
    const Point haunch{0.57783, 0.40585};
    // The side and lower side circles differ in radius but are both tangent to x = 1 at height
    // 0.429, so they join there. The other joints are tangencies of rounded figures and hold only
    // to about the fifth decimal; ArcTo eases that gap out.
    const Point side{kHalfWidth - kSideRadius, kTangentHeight};
    const Point lowerSide{kHalfWidth - kLowerSideRadius, kTangentHeight};
    const Point invert{0.0, kInvertRadius};
    ShapeBoundary b(true);
    InvertThenTangent(b, invert, kInvertRadius, lowerSide, kLowerSideRadius);
    ArcToSpringline(b, lowerSide, kLowerSideRadius);
    b.ArcTo(side, kSideRadius, TangentPoint(side, kSideRadius, haunch, kHaunchRadius));
    b.ArcTo(haunch, kHaunchRadius, TangentPoint(haunch, kHaunchRadius, crown, kCrownRadius));
    ArcToCrown(b, crown, kCrownRadius);
    return b;
}

ShapeBoundary Haube() {
    const double r = 0.4;
    ShapeBoundary b(true);
    LowerPartP2(b, r);
    // Long vertical wall, from about 0.168 to 0.6 in height, which gives full width over much of
    // the depth.
    b.LineTo({r, 1.5 * r});
    ArcToCrown(b, {0.0, 1.5 * r}, r);
    return b;
}

ShapeBoundary Parabel() {
    const Point invert{0.0, 0.75};
    const Point lowerSide{0.375, 0.25};
    const Point upperSide{-0.375, 0.25};
    const Point crown{0.0, 0.75};
    ShapeBoundary b(true);
    // The centres are sqrt(0.375^2 + 0.5^2) = 0.625 = 0.75 - 0.125 apart, so the tangency is
    // exact, at (0.45, 0.15).
    InvertThenTangent(b, invert, 0.75, lowerSide, 0.125);
    ArcToSpringline(b, lowerSide, 0.125);
    // The same 3-4-5 triangle appears again: 0.875 - 0.25 = 0.625, and the narrow crown begins at
    // (0.15, 0.95).
    b.ArcTo(upperSide, 0.875, TangentPoint(upperSide, 0.875, crown, 0.25));
    ArcToCrown(b, crown, 0.25);
    return b;
}

// ---- stated entries --------------------------------------------------------------------------------------

StatedTable Rows(std::vector<double> rows, std::optional<double> peak = std::nullopt) {
    return StatedTable{std::move(rows), peak, std::nullopt, std::nullopt};
}

// States the widths at the bottom and the top besides the inner rows; Rows leaves both unset.
StatedTable Widths(std::vector<double> rows, double first, double last) {
    return StatedTable{std::move(rows), std::nullopt, first, last};
}

ShapeDefinition Classic(std::string cls, std::string suffix, TableSet set, std::function<ShapeBoundary()> g,
                        bool hundredth, StatedTable a, StatedTable r, StatedTable w, StatedTable y,
                        StatedTable s) {
    // The values go in by position, so their order must follow the members of ShapeDefinition.
    return ShapeDefinition{
        std::move(cls), std::move(suffix), set,          std::move(g), hundredth,    false,       false,
        std::move(a),   std::move(r),      std::move(w), std::move(y), std::move(s), std::nullopt};
}

// The German family divides W by the largest tabulated width; the two ellipses are true ellipses whose W
// tables are the circle's relative widths, divided by the true width (their flag `trueEllipse`).
ShapeDefinition German(std::string cls, std::function<ShapeBoundary()> g, StatedTable a, StatedTable r,
                       StatedTable w, std::optional<double> smax, bool trueEllipse = false) {
    // True for a flat lid or an open top, where the width at full depth is still the largest. This
    // and the suffix must be read before w and cls are moved from below.
    const bool endsAtOne = w.last.has_value() && *w.last == 1.0;
    // Drops the five letters of the prefix: "ShapeMaulUSA" gives "MaulUSA". A name shorter than
    // that would throw.
    std::string suffix = cls.substr(std::string("Shape").size());
    return ShapeDefinition{std::move(cls),
                           std::move(suffix),
                           TableSet::German,
                           std::move(g),
                           trueEllipse,
                           endsAtOne,
                           !trueEllipse,
                           std::move(a),
                           std::move(r),
                           std::move(w),
                           {},
                           {},
                           smax};
}

ShapeDefinition Rectangle(std::string cls, double width, double strip, StatedTable a, StatedTable r,
                          double wFirst, double smax) {
    // The lambda copies width and strip because it runs after this call has returned. The four
    // ones hold if the sloped floor reaches the wall by a depth of 0.2; entries with a deeper
    // floor replace w afterwards.
    return German(
        std::move(cls), [width, strip] { return SlopedFloorRectangle(width, strip); }, std::move(a),
        std::move(r), Widths({1, 1, 1, 1}, wFirst, 1), smax);
}

} // namespace

std::vector<ShapeDefinition> ShapeCatalog() {
    using TS = TableSet;
    std::vector<ShapeDefinition> c;
    // The a, r and w rows belong to relative depths 0.2, 0.4, 0.6 and 0.8: at 0.2 the circle is 2
    // sqrt(0.2 * 0.8) = 0.8 wide and holds about 0.142 of its area. The y and s rows go by area
    // share instead: 0.25412 is the depth at a fifth of the area.
    c.push_back(Classic("ShapeCircular", "Circ", TS::Circle, Circle, true,
                        Rows({0.1423, 0.3736, 0.6264, 0.8576}), Rows({0.4824, 0.8568, 1.11, 1.217}),
                        Rows({0.8, 0.9798, 0.9798, 0.8}), Rows({0.25412, 0.42117, 0.57892, 0.74602}),
                        Rows({0.14144, 0.36989, 0.63499, 0.90546}, 1.08208)));
    c.push_back(Classic("ShapeEgg", "Egg", TS::ClassicFull, Egg, true, Rows({0.12, 0.32, 0.57, 0.835}),
                        Rows({0.465, 0.791, 1.045, 1.186}), Rows({0.642, 0.866, 0.985, 0.896}),
                        Rows({0.27742, 0.46374, 0.61441, 0.765}),
                        Rows({0.15894, 0.37692, 0.62485, 0.88465}, 1.06517)));
    c.push_back(Classic("ShapeHorseshoe", "Horseshoe", TS::ClassicFull, Horseshoe, true,
                        Rows({0.1757, 0.4064, 0.6462, 0.8652}), Rows({0.5284, 0.8873, 1.113, 1.208}),
                        Rows({0.9156, 0.9798, 0.9798, 0.8}), Rows({0.22211, 0.39471, 0.56138, 0.73583}),
                        Rows({0.13856, 0.3672, 0.63065, 0.90057}, 1.07694)));
    c.push_back(Classic("ShapeBasketHandle", "BasketHandle", TS::ClassicFull, BasketHandle, true,
                        Rows({0.1765, 0.427, 0.669, 0.877}), Rows({0.463, 0.883, 1.141, 1.206}),
                        Rows({1, 0.988, 0.904, 0.697}), Rows({0.21557, 0.39214, 0.55, 0.72984}),
                        Rows({0.13094, 0.34555, 0.6, 0.88483}, 1.06078)));
    // From here to the end of the classic entries no a and r rows are stated, and the hundredth
    // flag is off.
    c.push_back(Classic("ShapeGothic", "Gothic", TS::ClassicInvers, Gothic, false, {}, {},
                        Rows({0.833, 0.976, 0.976, 0.762}), Rows({0.24129, 0.4, 0.56416, 0.73286}),
                        Rows({0.145, 0.36564, 0.63762, 0.90414}, 1.065)));
    c.push_back(Classic("ShapeCatenary", "Catenary", TS::ClassicInvers, Catenary, false, {}, {},
                        Rows({0.9778, 0.9778, 0.8444, 0.6333}), Rows({0.20057, 0.36557, 0.52886, 0.7}),
                        Rows({0.14082, 0.37465, 0.62964, 0.89213}, 1.05)));
    c.push_back(Classic("ShapeSemiElliptical", "SemiEllip", TS::ClassicInvers, SemiElliptical, false, {}, {},
                        Rows({1, 0.96, 0.84, 0.64}), Rows({0.19531, 0.35, 0.51374, 0.7}),
                        Rows({0.1353, 0.365, 0.62949, 0.88592}, 1.05)));
    c.push_back(Classic("ShapeSemiCircular", "SemiCirc", TS::ClassicInvers, SemiCircular, false, {}, {},
                        Rows({1, 0.9634, 0.8537, 0.6463}), Rows({0.2, 0.35, 0.52851, 0.7}),
                        Rows({0.125, 0.35, 0.62811, 0.89}, 1.06637)));

    // Squeezing scales all widths and areas alike, so the a and w rows nearly repeat those of
    // ShapeMaul. Wall lengths do not scale that way, so the r rows differ.
    c.push_back(German("ShapeMaulUSA", MaulUSA, Rows({0.1744, 0.4236, 0.6672, 0.8764}),
                       Rows({0.4929, 0.8989, 1.1334, 1.2127}, 1.2127),
                       Widths({0.9425, 0.9962, 0.9175, 0.7146}, 0, 0), 1.0728));
    // Without a closing crown the hydraulic radius keeps growing up to full depth, so its peak and
    // smax are both 1, and the last width is 1 instead of 0.
    c.push_back(German("ShapeHalbschale", Halbschale, Rows({0.104, 0.2848, 0.5046, 0.747}),
                       Rows({0.2539, 0.4824, 0.6837, 0.8568}, 1), Widths({0.6, 0.8, 0.9165, 0.9798}, 0, 1),
                       1.0));
    c.push_back(German(
        "ShapeKreisGestreckt", [] { return StretchedCircle(0.4); }, Rows({0.1483, 0.3793, 0.6207, 0.8517}),
        Rows({0.5157, 0.8793, 1.0916, 1.1955}, 1.1967), Widths({0.866, 1, 1, 0.866}, 0, 0), 1.0665));
    c.push_back(German(
        "ShapeKreisUeberhoeht", [] { return StretchedCircle(1.0 / 3.0); },
        Rows({0.1542, 0.3833, 0.6167, 0.8458}), Rows({0.5507, 0.8965, 1.0773, 1.1746}, 1.1786),
        Widths({0.9165, 1, 1, 0.9165}, 0, 0), 1.0615));
    c.push_back(German("ShapeEiUeberhoeht", EiUeberhoeht, Rows({0.1229, 0.3364, 0.5869, 0.8313}),
                       Rows({0.518, 0.8315, 1.0413, 1.1483}, 1.1562),
                       Widths({0.7039, 0.9396, 0.9986, 0.8917}, 0, 0), 1.0554));
    c.push_back(German("ShapeEiBreit", EiBreit, Rows({0.1182, 0.3336, 0.589, 0.8393}),
                       Rows({0.4722, 0.8158, 1.0647, 1.1954}, 1.1993),
                       Widths({0.6861, 0.927, 1, 0.866}, 0, 0), 1.0679));
    c.push_back(German("ShapeEiGedrueckt", EiGedrueckt, Rows({0.1154, 0.327, 0.5775, 0.8286}),
                       Rows({0.4442, 0.8016, 1.073, 1.2348}, 1.2448),
                       Widths({0.688, 0.9211, 0.9997, 0.9048}, 0, 0), 1.0896));
    c.push_back(German("ShapeDrachen", Drachen, Rows({0.1078, 0.3271, 0.5982, 0.8469}),
                       Rows({0.4396, 0.7787, 1.0818, 1.2145}, 1.2155),
                       Widths({0.6076, 0.959, 0.9806, 0.8006}, 0, 0), 1.0722));
    c.push_back(German("ShapeMaul", Maul, Rows({0.1743, 0.4234, 0.6666, 0.8757}),
                       Rows({0.4789, 0.8912, 1.1373, 1.223}, 1.223),
                       Widths({0.9427, 0.9955, 0.917, 0.7145}, 0, 0), 1.0776));
    c.push_back(German("ShapeMaulUeberhoeht", MaulUeberhoeht, Rows({0.18, 0.4165, 0.6526, 0.8676}),
                       Rows({0.5261, 0.8985, 1.1152, 1.2065}, 1.2065), Widths({0.9864, 1, 0.9798, 0.8}, 0, 0),
                       1.0705));
    c.push_back(German("ShapeMaulGedrueckt", MaulGedrueckt, Rows({0.1663, 0.4168, 0.6675, 0.8778}),
                       Rows({0.4494, 0.8757, 1.1509, 1.2371}, 1.2371),
                       Widths({0.9045, 1, 0.9129, 0.6922}, 0, 0), 1.0832));
    c.push_back(German("ShapeMaulGestreckt", MaulGestreckt, Rows({0.1796, 0.4217, 0.6608, 0.8722}),
                       Rows({0.5021, 0.8935, 1.1248, 1.2134}, 1.2134),
                       Widths({0.9903, 1, 0.9539, 0.7599}, 0, 0), 1.0737));
    c.push_back(German("ShapeMaulGestaucht", MaulGestaucht, Rows({0.1702, 0.4112, 0.6567, 0.8742}),
                       Rows({0.4382, 0.8599, 1.1678, 1.2826}, 1.2844),
                       Widths({0.9138, 0.9988, 0.9562, 0.7483}, 0, 0), 1.0987));
    c.push_back(German("ShapeHaube", Haube, Rows({0.1865, 0.4143, 0.6421, 0.8601}),
                       Rows({0.5703, 0.9049, 1.0907, 1.1849}, 1.186), Widths({1, 1, 1, 0.866}, 0, 0),
                       1.0632));
    c.push_back(German("ShapeParabel", Parabel, Rows({0.1853, 0.4492, 0.6948, 0.8929}),
                       Rows({0.5321, 0.9418, 1.1385, 1.1754}, 1.1802),
                       Widths({0.9798, 0.975, 0.8547, 0.6116}, 0, 0), 1.0507));
    c.push_back(Rectangle("ShapeRechteckSohleGeneigt2zu1", 2.0, 0.0, Rows({0.072, 0.28, 0.52, 0.76}),
                          Rows({0.3097, 0.6797, 1.0712, 1.3597}, 1.5411), 0, 1.2701));
    // Replaces the ones set by Rectangle. The floor meets the wall only at 1/3, so at depth 0.2
    // the half width is 3 * 0.2 = 0.6 of 1.
    c.back().w = Widths({0.6, 1, 1, 1}, 0, 1);
    c.push_back(Rectangle("ShapeRechteckSohleGeneigt1zu1", 1.0, 0.0, Rows({0.1273, 0.3455, 0.5636, 0.7818}),
                          Rows({0.4225, 0.8452, 1.0918, 1.2535}, 1.3475), 0, 1.1667));
    c.push_back(Rectangle("ShapeRechteckSohleGeneigt1zu2", 0.5, 0.0, Rows({0.1652, 0.3739, 0.5826, 0.7913}),
                          Rows({0.6215, 0.9217, 1.068, 1.1546}, 1.202), 0, 1.0833));
    c.push_back(Rectangle("ShapeRechteckSohleGeneigtHoriz2B2zu1", 2.0, 0.2,
                          Rows({0.1119, 0.3284, 0.5522, 0.7761}),
                          Rows({0.3734, 0.7749, 1.1139, 1.3668}, 1.5273), 0.2, 1.2668));
    // As above, with the flat strip added: 0.2 + 3 * 0.2 = 0.8 at the first row.
    c.back().w = Widths({0.8, 1, 1, 1}, 0.2, 1);
    c.push_back(Rectangle("ShapeRechteckSohleGeneigtHoriz2B1zu1", 1.0, 0.2,
                          Rows({0.1549, 0.3662, 0.5775, 0.7887}),
                          Rows({0.4973, 0.8772, 1.1033, 1.2534}, 1.3413), 0.2, 1.1649));
    c.push_back(Rectangle("ShapeRechteckSohleGeneigtHoriz2B1zu2", 0.5, 0.2,
                          Rows({0.1781, 0.3836, 0.589, 0.7945}),
                          Rows({0.6525, 0.9323, 1.0712, 1.1542}, 1.1998), 0.2, 1.0827));
    // Here the slope covers 0.6 and reaches the wall at 0.6 / 3 = 0.2, just at the first row, so
    // the ones from Rectangle stand.
    c.push_back(Rectangle("ShapeRechteckSohleGeneigtHoriz4B2zu1", 2.0, 0.4,
                          Rows({0.1489, 0.3617, 0.5745, 0.7872}),
                          Rows({0.4086, 0.8313, 1.1359, 1.3659}, 1.513), 0.4, 1.2618));
    c.push_back(Rectangle("ShapeRechteckSohleGeneigtHoriz4B1zu1", 1.0, 0.4,
                          Rows({0.1753, 0.3814, 0.5876, 0.7938}), Rows({0.545, 0.8955, 1.108, 1.2507}, 1.335),
                          0.4, 1.1624));
    c.push_back(Rectangle("ShapeRechteckSohleGeneigtHoriz4B1zu2", 0.5, 0.4,
                          Rows({0.1878, 0.3909, 0.5939, 0.797}),
                          Rows({0.671, 0.9372, 1.0716, 1.1527}, 1.1976), 0.4, 1.0819));
    constexpr double kEllipseRatio = 1.616;
    c.push_back(German(
        "ShapeHorizEllipse", [] { return TrueEllipse(kEllipseRatio); }, Rows({0.13, 0.355, 0.645, 0.87}),
        Rows({0.4191, 0.8326, 1.146, 1.29}, 1.29), Widths({0.8, 0.9798, 0.9798, 0.8}, 0, 0), std::nullopt,
        true));
    // The inverted ratio gives a span of about 0.619 for height 1. Stretching a circle sideways
    // leaves its relative widths as they are, so both ellipses state the same w rows.
    c.push_back(German(
        "ShapeVertEllipse", [] { return TrueEllipse(1.0 / kEllipseRatio); }, Rows({0.14, 0.38, 0.62, 0.86}),
        Rows({0.5484, 0.8969, 1.084, 1.177}, 1.177), Widths({0.8, 0.9798, 0.9798, 0.8}, 0, 0), std::nullopt,
        true));
    return c;
}

} // namespace Orvo::Fluvio::ShapeGen
