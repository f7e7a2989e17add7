#pragma once
// Section of a dummy link: no geometry, every full value tiny.

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

class ShapeDummy : public Xsect {
public:
    ShapeDummy();

    /// @return 0: a dummy section carries no flow area
    double GetAofS(double s) const override;
};

} // namespace Orvo::Fluvio::Simulation
