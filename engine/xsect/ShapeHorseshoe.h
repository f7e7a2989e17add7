#pragma once
// Horseshoe tunnel section: three arcs of radius D below a semicircular crown.

#include "xsect/XsectLookup.h"

namespace Orvo::Fluvio::Simulation {

class ShapeHorseshoe : public XsectLookup {
public:
    /// @param depth full depth [ft]
    explicit ShapeHorseshoe(double depth);
};

} // namespace Orvo::Fluvio::Simulation
