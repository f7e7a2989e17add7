#pragma once
// Open trapezoidal channel with its own slope on each side.

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapeTrapezoidal : public Xsect {
public:
    /// @param depth channel depth [ft] @param bottom bottom width [ft]
    /// @param leftSlope, rightSlope side slopes (horizontal per vertical)
    ShapeTrapezoidal(double depth, double bottom, double leftSlope, double rightSlope);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofA(double a) const override;
    double GetRofY(double y) const override;
    double GetdSdA(double a) const override;
    double Slope() const override;

    double bottomWidth;
    double perimFactor; ///< sqrt(1 + s1^2) + sqrt(1 + s2^2)
    double avgSlope;    ///< (s1 + s2) / 2
};

} // namespace Orvo::Fluvio::Simulation
