#pragma once
// Stretched circles: two semicircles joined by vertical walls.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Stretched circle 2 : 2.5.
class ShapeKreisGestreckt : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeKreisGestreckt(double depth);
};

/// Raised circle 2 : 3.
class ShapeKreisUeberhoeht : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeKreisUeberhoeht(double depth);
};

} // namespace Orvo::Fluvio::Simulation
