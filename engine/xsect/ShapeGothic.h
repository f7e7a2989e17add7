#pragma once
// Gothic sewer: semicircular invert, short walls and a pointed arch.

#include "xsect/XsectLookupInvers.h"

namespace Orvo::Fluvio::Simulation {

class ShapeGothic : public XsectLookupInvers {
public:
    /// @param depth full depth [ft]
    explicit ShapeGothic(double depth);
};

} // namespace Orvo::Fluvio::Simulation
