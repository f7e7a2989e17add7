#pragma once
// Right half of a profile boundary, from the invert on the axis up to the crown (or the open top), as a chain
// of parametric pieces along which the height never falls. The left half mirrors it.

#include <functional>
#include <vector>

namespace Orvo::Fluvio::ShapeGen {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

/// One smooth piece of the boundary, parameter t in [0, 1].
class BoundaryPiece {
public:
    using Curve = std::function<Point(double)>;

    BoundaryPiece(Curve position, Curve derivative);

    Point At(double t) const { return position(t); }
    double YStart() const { return yStart; }
    double YEnd() const { return yEnd; }
    bool IsHorizontal() const { return yEnd <= yStart; }

    /// Wall length between parameters t0 and t1.
    double Length(double t0, double t1) const;
    /// Integral of the half width over the height between parameters t0 and t1.
    double HalfArea(double t0, double t1) const;
    /// Parameter at which the piece reaches height y (yStart <= y <= yEnd).
    double ParameterAtHeight(double y) const;
    /// Largest distance from the axis along the piece.
    double MaxX() const;
    /// Stretches the piece horizontally.
    void ScaleX(double factor);

private:
    Curve position;
    Curve derivative;
    double yStart;
    double yEnd;
};

class ShapeBoundary {
public:
    /// A boundary starting at the invert point (0, 0); a closed one has a crown or lid at its top.
    explicit ShapeBoundary(bool closed);

    /// Circular arc about the centre, turning counter-clockwise from the current point to the end point.
    void ArcTo(Point centre, double radius, Point end);
    /// Straight wall to the end point.
    void LineTo(Point end);
    /// Arc of the ellipse x = cx + ax cos(phi), y = cy + ay sin(phi) from phi0 to phi1.
    void EllipseArc(Point centre, double ax, double ay, double phi0, double phi1);
    /// Any other smooth piece.
    void AddCurve(BoundaryPiece::Curve position, BoundaryPiece::Curve derivative);
    /// Stretches the whole boundary horizontally.
    void ScaleX(double factor);

    Point Current() const { return current; }
    double Height() const;
    double MaxWidth() const;
    bool IsClosed() const { return closed; }
    /// The pieces from the invert up; each starts exactly where the previous one ends.
    const std::vector<BoundaryPiece>& Pieces() const { return pieces; }

    /// Wetted area below depth y.
    double Area(double y) const;
    /// Wetted wall length below depth y; at full depth a closed section counts its whole boundary.
    double Perimeter(double y) const;
    /// Top width at depth y.
    double Width(double y) const;
    /// Depth at which the wetted area reaches the given value.
    double DepthOfArea(double area) const;

private:
    std::vector<BoundaryPiece> pieces;
    bool closed;
    Point current;
};

/// Point where two internally tangent circles touch (on the far side of the larger one's centre).
Point TangentPoint(Point centre1, double radius1, Point centre2, double radius2);
/// Point where a circle touches a straight line through p with direction d.
Point TangentPointOnLine(Point centre, Point p, Point d);
/// The intersection of two circles with the larger x.
Point CircleIntersection(Point centre1, double radius1, Point centre2, double radius2);

} // namespace Orvo::Fluvio::ShapeGen
