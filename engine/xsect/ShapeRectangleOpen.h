#pragma once
// Open rectangular channel.

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapeRectangleOpen : public Xsect {
public:
    /// @param depth channel depth [ft] @param width width [ft]
    ShapeRectangleOpen(double depth, double width);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofA(double a) const override;
    double GetSofA(double a) const override;
    double GetdSdA(double a) const override;
    double CalcYcrit(double q, double q2g) override;
};

} // namespace Orvo::Fluvio::Simulation
