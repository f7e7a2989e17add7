#pragma once
// Egg-shaped sewer (height to width 3 : 2, crown radius twice the invert radius).

#include "xsect/XsectLookup.h"

namespace Orvo::Fluvio::Simulation {

class ShapeEgg : public XsectLookup {
public:
    /// @param depth full depth [ft]
    explicit ShapeEgg(double depth);
};

} // namespace Orvo::Fluvio::Simulation
