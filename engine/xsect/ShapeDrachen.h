#pragma once
// Kite profile: round invert, 45 degree walls, side arcs and a semicircular crown.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Kite profile 2 : 2.
class ShapeDrachen : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeDrachen(double depth);
};

} // namespace Orvo::Fluvio::Simulation
