#pragma once
// Tabulated section with section-factor, depth and width tables: S(a), Y(a) and W(y).

#include "xsect/XsectLookupBase.h"

namespace Orvo::Fluvio::Simulation {

class XsectLookupBaseClassic : public XsectLookupBase {
public:
    /// @param s relative S table by area @param y relative Y table by area @param w relative W table by depth
    XsectLookupBaseClassic(std::span<const double> s, std::span<const double> y, std::span<const double> w)
        : sTable(s), yTable(y), wTable(w) {}

    double GetSofA(double a) const override;
    double GetAofS(double s) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;

    std::span<const double> sTable;
    std::span<const double> yTable;
    std::span<const double> wTable;

protected:
    /// Sets yFull = D and the full values from the shape's constants; sFull follows from aFull and rFull.
    void SetFullValues(double depth, double area, double radius, double width, double sMaxFactor,
                       double aMaxFactor);
};

} // namespace Orvo::Fluvio::Simulation
