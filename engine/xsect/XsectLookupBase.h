#pragma once
// Base of the tabulated sections: table lookup, its inverse and the section-factor slope read from a table.

#include "xsect/Xsect.h"

#include <cstddef>
#include <span>

namespace Orvo::Fluvio::Simulation {

class XsectLookupBase : public Xsect {
public:
    using Xsect::GetdSdA;

    /// Slope of a relative section-factor table at area a, in absolute units [ft^(2/3)].
    virtual double GetdSdA(double a, std::span<const double> table) const;

    /// @param x relative argument (0 to 1) @return value of the table at x, never below 0
    static double Lookup(double x, std::span<const double> table);
    /// @param v value of a rising table @return relative argument at which the table reaches v (0 to 1)
    static double InvLookup(double v, std::span<const double> table);

    /// Lookup's interpolation in interval i of a table whose entries lie delta apart, for an x in that
    /// interval; several tables of one length share x, i and delta.
    static double Interpolate(double x, std::size_t i, double delta, std::span<const double> table) {
        const double x0 = static_cast<double>(i) * delta;
        const double x1 = static_cast<double>(i + 1) * delta;
        double v = table[i] + (x - x0) * (table[i + 1] - table[i]) / delta;
        // only the first intervals get the quadratic term: the tables curve most near the invert
        if (i < QUADRATIC_INTERVALS && i + 2 < table.size()) {
            const double vq = v + (x - x0) * (x - x1) / (delta * delta) *
                                      (table[i] / 2.0 - table[i + 1] + table[i + 2] / 2.0);
            if (vq > 0.0)
                v = vq;
        }
        return v < 0.0 ? 0.0 : v;
    }

protected:
    /// The first intervals of a table, which Interpolate bends with a quadratic term.
    static constexpr std::size_t QUADRATIC_INTERVALS = 2;
};

} // namespace Orvo::Fluvio::Simulation
