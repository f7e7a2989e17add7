#pragma once
// Tabulated section with width, area and hydraulic-radius tables by depth (the German profile family and
// special profiles); the section factor follows from area and radius.

#include "xsect/XsectLookupBase.h"

namespace Orvo::Fluvio::Simulation {

/// Full-flow constants of a fixed shape, per unit of its defining length D.
struct FullFlowFactors {
    double area;   ///< aFull / D^2
    double radius; ///< rFull / D
    double width;  ///< wMax / D
};

class XsectLookupFluvio : public XsectLookupBase {
public:
    /// Tables W, A and R by relative depth, of equal length.
    XsectLookupFluvio(std::span<const double> w, std::span<const double> a, std::span<const double> r)
        : wTable(w), aTable(a), rTable(r) {}

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofY(double y) const override;
    double GetRofA(double a) const override;

    /// Sets sMax to sFull times the largest A[i] R[i]^(2/3) of the tables (entries 1 to n - 1).
    void GetSmax();

    std::span<const double> wTable;
    std::span<const double> aTable;
    std::span<const double> rTable;

protected:
    /// Share of aFull at which the fixed shapes take their largest section factor.
    static constexpr double kAmaxShare = 0.96;
    /// Full values of a fixed shape of depth D (aMax 96 % of aFull, sMax from the tables).
    void SetFullValues(double depth, const FullFlowFactors& factors);
};

} // namespace Orvo::Fluvio::Simulation
