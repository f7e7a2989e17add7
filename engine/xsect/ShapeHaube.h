#pragma once
// Hood profile: springer arcs and walls below a semicircular crown.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Hood profile 2 : 2.5.
class ShapeHaube : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeHaube(double depth);
};

} // namespace Orvo::Fluvio::Simulation
