#pragma once
// Section of a dummy link: no geometry, every full value tiny.

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapeDummy : public Xsect {
public:
    ShapeDummy();

    /// @return 0: a dummy section carries no flow area
    double GetAofS(double s) const override;
    /// @return 0: without geometry there is no radius (and the generic radius and section factor, which
    /// call each other, would never end)
    double GetRofA(double a) const override;
};

} // namespace Orvo::Fluvio::Simulation
