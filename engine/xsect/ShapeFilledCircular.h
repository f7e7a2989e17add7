#pragma once
// Circular pipe whose bottom is filled with sediment to a given depth.

#include "xsect/ShapeCircular.h"

namespace Orvo::Fluvio::Simulation {

class ShapeFilledCircular : public ShapeCircular {
public:
    /// @param diameter pipe diameter [ft] @param sedimentDepth depth of the sediment [ft]
    ShapeFilledCircular(double diameter, double sedimentDepth);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofY(double y) const override;
    double GetRofA(double a) const override;
    // The depth is measured above the sediment, not the circle's.
    void GetSofAWithSlopeAndDepth(double a, double& s, double& dSdA, double& y) const override {
        Xsect::GetSofAWithSlopeAndDepth(a, s, dSdA, y);
    }
    void GetSofAWithSlopeAndDepthOfShare(double alpha, double& s, double& dSdA, double& y) const override {
        Xsect::GetSofAWithSlopeAndDepthOfShare(alpha, s, dSdA, y);
    }
    void GetAofSWithDepth(double s, double& a, double& y) const override { Xsect::GetAofSWithDepth(s, a, y); }
    void GetShareOfSWithDepth(double psi, double& alpha, double& y) const override {
        Xsect::GetShareOfSWithDepth(psi, alpha, y);
    }

    double yBot; ///< sediment depth [ft]
    double aBot; ///< sediment area [ft2]
    double wBot; ///< width at the sediment top [ft]
    double pBot; ///< wetted perimeter of the part filled with sediment [ft]

private:
    // The unfilled circle of diameter wMax, evaluated without touching this section's full values.
    double CircleArea(double y) const;
    double CircleDepth(double a) const;
};

} // namespace Orvo::Fluvio::Simulation
