#pragma once
// Open triangular channel.

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapeTriangular : public Xsect {
public:
    /// @param depth channel depth [ft] @param width top width [ft]
    ShapeTriangular(double depth, double width);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofY(double y) const override;
    double GetRofA(double a) const override;
    double GetdSdA(double a) const override;
    double Slope() const override;
    double CalcYcrit(double q, double q2g) override;

    double perimFactor; ///< sqrt(1 + z^2)
    double sideSlope;   ///< z, horizontal per vertical
};

} // namespace Orvo::Fluvio::Simulation
