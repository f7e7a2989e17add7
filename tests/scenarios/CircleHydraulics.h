#pragma once
// Hand formulas of a circular pipe in SI units, derived from the circle's geometry and Manning's law alone,
// to check the engine's results independently of its shape tables.

#include <algorithm>
#include <cmath>

namespace FluvioTest {

/// Hand formulas of a circular pipe in SI units, from the circle's geometry alone.
struct CircleHydraulics {
    double diameter; ///< [m]
    double manningN; ///< Manning coefficient [s/m^(1/3)]
    double slope;    ///< bed slope [-]

    /// Wetted area at depth y [m2].
    double Area(double y) const {
        const double theta = Angle(y);
        return diameter * diameter / 8.0 * (theta - std::sin(theta));
    }
    /// Wetted perimeter at depth y [m].
    double Perimeter(double y) const { return diameter * Angle(y) / 2.0; }
    /// Manning flow at depth y [m3/s].
    double Flow(double y) const {
        const double a = Area(y);
        return a <= 0.0 ? 0.0 : a * std::pow(a / Perimeter(y), 2.0 / 3.0) * std::sqrt(slope) / manningN;
    }
    /// Flow of the full pipe [m3/s].
    double FullFlow() const { return Flow(diameter); }
    /// Normal depth [m] of a flow below the full flow, by bisection on the rising branch of the flow curve.
    double NormalDepth(double q) const {
        double lo = 0.0;
        double hi = diameter * 0.938; // the flow curve of a circle peaks near 93.8 % of the diameter
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (Flow(mid) < q ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }

private:
    double Angle(double y) const {
        const double ratio = std::clamp(1.0 - 2.0 * y / diameter, -1.0, 1.0);
        return 2.0 * std::acos(ratio);
    }
};

/// Slope that the engine derives from the two pipe inverts: drop over the horizontal projection.
inline double PipeSlope(double length, double upInvert, double downInvert) {
    const double dz = std::fabs(upInvert - downInvert);
    return dz / std::sqrt(length * length - dz * dz);
}

} // namespace FluvioTest
