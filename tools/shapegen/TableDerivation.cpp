/*
 * Turns each catalogue shape into constant tables, by sampling its boundary at evenly spaced
 * relative arguments and then bending the samples so that they meet the stated values exactly.
 * DeriveShape builds the boundary once and picks the tables and their lengths from the shape's
 * set. For each table, Derive samples the geometry, converts the stated values to index and value
 * pins, and passes both to ApplyPinnedEntries. Pins must be in ascending index order without
 * duplicates, which the map in Pins provides. The German set also takes its sMax factor from the
 * finished A and R tables, so those come first.
 */
#include "TableDerivation.h"

#include "MonotoneCubic.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace Orvo::Fluvio::ShapeGen {

namespace {

// The lengths give argument steps of 0.04, 0.02 and 0.05, so each of the row arguments 0.2, 0.4,
// 0.6 and 0.8 falls on an entry.
constexpr int kShortTable = 26;
constexpr int kLongTable = 51;
constexpr int kWidthTableInvers = 21;
constexpr double kRadiusAtInvert = 0.01;
constexpr double kRowArguments[] = {0.2, 0.4, 0.6, 0.8};
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kPinConflict = 1e-12;
constexpr double kRoundingNoise = 1e-13; // a relative value this small is a zero of the geometry

enum class Quantity { A, R, W, Y, S };

// Relative geometry of one shape at height 1 of its own (the crown), evaluated once.
class RelativeGeometry {
public:
    explicit RelativeGeometry(const ShapeBoundary& b)
        : boundary(b), height(b.Height()), areaFull(b.Area(height)),
          radiusFull(areaFull / b.Perimeter(height)), widthMax(b.MaxWidth()) {}

    double Area(double u) const { return boundary.Area(u * height) / areaFull; }
    double Radius(double u) const {
        const double p = boundary.Perimeter(u * height);
        // The wetted perimeter can be zero at the invert, where the quotient would be undefined,
        // so the radius is taken as 0 there.
        return p > 0.0 ? boundary.Area(u * height) / p / radiusFull : 0.0;
    }
    double Width(double u) const { return boundary.Width(u * height); }
    double WidthMax() const { return widthMax; }
    double DepthOfArea(double a) const { return boundary.DepthOfArea(a * areaFull) / height; }
    // The argument is relative area, not depth: the depth holding that area is found first, then
    // its relative radius gives a * R^(2/3).
    double SectionFactor(double a) const { return a * std::pow(Radius(DepthOfArea(a)), kTwoThirds); }

private:
    // Held by reference, so the boundary must outlive this object. The members below are
    // initialised in declaration order, and areaFull needs height just as radiusFull needs
    // areaFull, so keep this order.
    const ShapeBoundary& boundary;
    double height;
    double areaFull;
    double radiusFull;
    double widthMax;
};

// Maps entry i to 0..1, for example entry 13 of 26 to 13/25 = 0.52. Needs n of at least 2.
double Argument(int i, int n) {
    return static_cast<double>(i) / (n - 1);
}

std::vector<double> GeometricTable(const RelativeGeometry& g, const ShapeDefinition& shape, Quantity q,
                                   int n) {
    std::vector<double> t(n);
    for (int i = 0; i < n; ++i) {
        const double u = Argument(i, n);
        switch (q) {
        case Quantity::A:
            t[i] = g.Area(u);
            break;
        case Quantity::R:
            t[i] = g.Radius(u);
            break;
        case Quantity::W:
            t[i] = g.Width(u);
            break;
        case Quantity::Y:
            t[i] = g.DepthOfArea(u);
            break;
        case Quantity::S:
            t[i] = g.SectionFactor(u);
            break;
        }
    }
    for (double& v : t)
        if (std::fabs(v) < kRoundingNoise)
            v = 0.0;
    if (q == Quantity::W) {
        // Classic tables divide by the true largest width, the German family by the largest tabulated one.
        const double norm = shape.widthByTableMaximum ? *std::max_element(t.begin(), t.end()) : g.WidthMax();
        for (double& v : t)
            v /= norm;
        // Set after the division, so the norm still sees the sampled crown width. Entry 0 keeps
        // its geometric width, which need not be zero for a flat invert.
        t[n - 1] = shape.widthEndsAtOne ? 1.0 : 0.0;
    } else {
        // Both ends are exact by definition; assigning them removes rounding left by the boundary
        // calculations.
        t[0] = 0.0;
        t[n - 1] = 1.0;
    }
    // Must follow the end values above, which would otherwise reset this entry to 0.
    if (q == Quantity::R && shape.radiusStartsAtHundredth)
        t[0] = kRadiusAtInvert;
    return t;
}

std::vector<std::pair<int, double>> Pins(const StatedTable& stated, const std::vector<double>& derived) {
    const int n = static_cast<int>(derived.size());
    std::map<int, double> pins;
    // Two stated values may meet on one entry, such as a row and the peak. If they agree within
    // the tolerance the first is kept, otherwise derivation stops.
    const auto add = [&pins](int index, double value) {
        const auto [it, inserted] = pins.emplace(index, value);
        if (!inserted && std::fabs(it->second - value) > kPinConflict)
            throw std::logic_error("two stated values for one table entry");
    };
    // With 51 entries the rows pin 10, 20, 30 and 40; with 26 they pin 5, 10, 15 and 20. Rounding
    // guards against a product just below the integer. There may be at most four rows, since k
    // also indexes kRowArguments.
    for (std::size_t k = 0; k < stated.rows.size(); ++k)
        add(static_cast<int>(std::lround(kRowArguments[k] * (n - 1))), stated.rows[k]);
    // On a tie the first of the largest entries is pinned.
    if (stated.peak)
        add(static_cast<int>(std::max_element(derived.begin(), derived.end()) - derived.begin()),
            *stated.peak);
    if (stated.first)
        add(0, *stated.first);
    if (stated.last)
        add(n - 1, *stated.last);
    return {pins.begin(), pins.end()};
}

DerivedTable Derive(const RelativeGeometry& g, const ShapeDefinition& shape, Quantity q,
                    const StatedTable& stated, int n, const std::string& name) {
    DerivedTable t;
    t.name = name;
    t.geometric = GeometricTable(g, shape, q, n);
    t.values = ApplyPinnedEntries(t.geometric, Pins(stated, t.geometric));
    for (int i = 0; i < n; ++i)
        t.largestCorrection = std::max(t.largestCorrection, std::fabs(t.values[i] - t.geometric[i]));
    return t;
}

} // namespace

std::vector<double> ApplyPinnedEntries(const std::vector<double>& derived,
                                       const std::vector<std::pair<int, double>>& pins) {
    const int n = static_cast<int>(derived.size());
    std::vector<double> x;
    std::vector<double> d;
    // An end without a pin gets a zero correction, so the curve spans the whole range. With only
    // entry 10 of 51 raised by 0.002, the knots are (0, 0), (0.2, 0.002) and (1, 0).
    if (pins.empty() || pins.front().first != 0) {
        x.push_back(0.0);
        d.push_back(0.0);
    }
    for (const auto& [index, value] : pins) {
        x.push_back(Argument(index, n));
        d.push_back(value - derived[index]);
    }
    if (pins.empty() || pins.back().first != n - 1) {
        x.push_back(1.0);
        d.push_back(0.0);
    }
    const MonotoneCubic correction(x, d);
    std::vector<double> out(n);
    for (int i = 0; i < n; ++i)
        out[i] = derived[i] + correction(Argument(i, n));
    // Adding the difference back can miss the stated value by a rounding error, so pinned entries
    // are overwritten with it.
    for (const auto& [index, value] : pins)
        out[index] = value;
    return out;
}

DerivedShape DeriveShape(const ShapeDefinition& shape) {
    const ShapeBoundary boundary = shape.geometry();
    const RelativeGeometry g(boundary);
    DerivedShape out;
    out.className = shape.className;
    out.statedSmaxFactor = shape.statedSmaxFactor;
    const std::string& sfx = shape.tableSuffix;
    switch (shape.set) {
    case TableSet::Circle:
        out.tables.push_back(Derive(g, shape, Quantity::A, shape.a, kLongTable, "A_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::R, shape.r, kLongTable, "R_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::W, shape.w, kLongTable, "W_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::Y, shape.y, kLongTable, "Y_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::S, shape.s, kLongTable, "S_" + sfx));
        break;
    case TableSet::ClassicFull:
        out.tables.push_back(Derive(g, shape, Quantity::A, shape.a, kShortTable, "A_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::R, shape.r, kShortTable, "R_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::W, shape.w, kShortTable, "W_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::Y, shape.y, kLongTable, "Y_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::S, shape.s, kLongTable, "S_" + sfx));
        break;
    case TableSet::ClassicInvers:
        out.tables.push_back(Derive(g, shape, Quantity::W, shape.w, kWidthTableInvers, "W_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::Y, shape.y, kLongTable, "Y_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::S, shape.s, kLongTable, "S_" + sfx));
        break;
    case TableSet::German: {
        out.tables.push_back(Derive(g, shape, Quantity::A, shape.a, kShortTable, "A_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::R, shape.r, kShortTable, "R_" + sfx));
        out.tables.push_back(Derive(g, shape, Quantity::W, shape.w, kShortTable, "W_" + sfx));
        // These references rely on A and R being pushed first, and stay valid because no table is
        // added after them.
        const std::vector<double>& a = out.tables[0].values;
        const std::vector<double>& r = out.tables[1].values;
        double smax = 0.0;
        // Uses corrected values, so the factor matches what the tables yield. The last entry
        // contributes 1 unless a stated value changes it.
        for (int i = 1; i < kShortTable; ++i)
            smax = std::max(smax, a[i] * std::pow(r[i], kTwoThirds));
        out.smaxFactor = smax;
        break;
    }
    }
    for (const DerivedTable& t : out.tables)
        out.largestCorrection = std::max(out.largestCorrection, t.largestCorrection);
    return out;
}

std::vector<DerivedShape> DeriveAllShapes() {
    std::vector<DerivedShape> out;
    for (const ShapeDefinition& shape : ShapeCatalog())
        out.push_back(DeriveShape(shape));
    return out;
}

} // namespace Orvo::Fluvio::ShapeGen
