#pragma once
// Open parabolic channel: half width c sqrt(y).

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapeParabolic : public Xsect {
public:
    /// @param depth channel depth [ft] @param width top width [ft]
    ShapeParabolic(double depth, double width);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofY(double y) const override;
    double GetRofA(double a) const override;
    double CalcYcrit(double q, double q2g) override;

    double widthCoeff; ///< c [ft^(1/2)]

private:
    double WettedPerimeter(double y) const;
};

} // namespace Orvo::Fluvio::Simulation
