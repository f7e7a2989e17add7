#pragma once
// Closed rectangular conduit; the section factor is blended into the lid above 97 % of the full area.

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapeRectangleClosed : public Xsect {
public:
    /// @param depth height [ft] @param width width [ft]
    ShapeRectangleClosed(double depth, double width);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofA(double a) const override;
    double GetSofA(double a) const override;
    double GetdSdA(double a) const override;
    double CalcYcrit(double q, double q2g) override;

    static constexpr double AlphaMax = 0.97; ///< relative area where the crown blend starts
};

} // namespace Orvo::Fluvio::Simulation
