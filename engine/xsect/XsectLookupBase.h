#pragma once
// Base of the tabulated sections: table lookup, its inverse and the section-factor slope read from a table.

#include "xsect/Xsect.h"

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
};

} // namespace Orvo::Fluvio::Simulation
