#pragma once
// Tabulated section that also has area and hydraulic-radius tables by depth.

#include "xsect/XsectLookupBaseClassic.h"

namespace Orvo::Fluvio::Simulation {

class XsectLookup : public XsectLookupBaseClassic {
public:
    /// Tables S and Y by relative area, W, A and R by relative depth.
    XsectLookup(std::span<const double> s, std::span<const double> y, std::span<const double> w,
                std::span<const double> a, std::span<const double> r)
        : XsectLookupBaseClassic(s, y, w), aTable(a), rTable(r) {}

    double GetAofY(double y) const override;
    double GetRofY(double y) const override;

    std::span<const double> aTable;
    std::span<const double> rTable;
};

} // namespace Orvo::Fluvio::Simulation
