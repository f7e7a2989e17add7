#pragma once
// Channel whose area grows as a power of the depth: A = k y^(n+1).

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapePowerFunc : public Xsect {
public:
    /// @param depth channel depth [ft] @param width top width [ft] @param exponentN exponent n of the width
    ShapePowerFunc(double depth, double width, double exponentN);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofY(double y) const override;
    double GetRofA(double a) const override;
    double CalcYcrit(double q, double q2g) override;

    double shapeCoeff; ///< k
    double exponent;   ///< n

private:
    double WettedPerimeter(double y) const;
};

} // namespace Orvo::Fluvio::Simulation
