#pragma once
// Semi-circular sewer: flat invert arc below a semicircle.

#include "xsect/XsectLookupInvers.h"

namespace Orvo::Fluvio::Simulation {

class ShapeSemiCircular : public XsectLookupInvers {
public:
    /// @param depth full depth [ft]
    explicit ShapeSemiCircular(double depth);
};

} // namespace Orvo::Fluvio::Simulation
