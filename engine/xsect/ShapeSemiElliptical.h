#pragma once
// Semi-elliptical sewer: flat invert below a half ellipse.

#include "xsect/XsectLookupInvers.h"

namespace Orvo::Fluvio::Simulation {

class ShapeSemiElliptical : public XsectLookupInvers {
public:
    /// @param depth full depth [ft]
    explicit ShapeSemiElliptical(double depth);
};

} // namespace Orvo::Fluvio::Simulation
