#pragma once
// Half shell: half circle of radius D, open at the top.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Half shell of radius D.
class ShapeHalbschale : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeHalbschale(double depth);
};

} // namespace Orvo::Fluvio::Simulation
