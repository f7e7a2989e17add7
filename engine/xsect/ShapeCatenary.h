#pragma once
// Catenary sewer: round invert, short walls and a catenary crown.

#include "xsect/XsectLookupInvers.h"

namespace Orvo::Fluvio::Simulation {

class ShapeCatenary : public XsectLookupInvers {
public:
    /// @param depth full depth [ft]
    explicit ShapeCatenary(double depth);
};

} // namespace Orvo::Fluvio::Simulation
