#pragma once
// Basket-handle sewer: wide flat section with a low springline.

#include "xsect/XsectLookup.h"

namespace Orvo::Fluvio::Simulation {

class ShapeBasketHandle : public XsectLookup {
public:
    /// @param depth full depth [ft]
    explicit ShapeBasketHandle(double depth);
};

} // namespace Orvo::Fluvio::Simulation
