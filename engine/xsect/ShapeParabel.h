#pragma once
// Parabolic sewer profile of four tangent circular arcs.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Parabolic profile 2 : 2.
class ShapeParabel : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeParabel(double depth);
};

} // namespace Orvo::Fluvio::Simulation
