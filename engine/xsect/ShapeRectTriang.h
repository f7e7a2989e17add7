#pragma once
// Closed rectangle with a triangular bottom; crown blend above 98 % of the full area.

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapeRectTriang : public Xsect {
public:
    /// @param depth height [ft] @param width width [ft] @param bottomHeight height of the triangular bottom
    /// [ft]
    ShapeRectTriang(double depth, double width, double bottomHeight);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofY(double y) const override;
    double GetRofA(double a) const override;
    double GetSofA(double a) const override;
    double GetdSdA(double a) const override;

    double yTri;
    double aTri;
    double triSlope;       ///< horizontal per vertical of the bottom walls
    double triPerimFactor; ///< sqrt(1 + triSlope^2)

    static constexpr double AlphaMax = 0.98; ///< relative area where the crown blend starts
};

} // namespace Orvo::Fluvio::Simulation
