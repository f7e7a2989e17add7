#pragma once
// Rectangles with a flat lid whose floor rises 1 in 3 towards the walls, from a point or a flat middle strip.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Width 2 D, V floor.
class ShapeRechteckSohleGeneigt2zu1 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigt2zu1(double depth);
};

/// Width D, V floor.
class ShapeRechteckSohleGeneigt1zu1 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigt1zu1(double depth);
};

/// Width D/2, V floor.
class ShapeRechteckSohleGeneigt1zu2 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigt1zu2(double depth);
};

/// Width 2 D, flat strip of 0.2 of the width.
class ShapeRechteckSohleGeneigtHoriz2B2zu1 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigtHoriz2B2zu1(double depth);
};

/// Width D, flat strip of 0.2 of the width.
class ShapeRechteckSohleGeneigtHoriz2B1zu1 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigtHoriz2B1zu1(double depth);
};

/// Width D/2, flat strip of 0.2 of the width.
class ShapeRechteckSohleGeneigtHoriz2B1zu2 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigtHoriz2B1zu2(double depth);
};

/// Width 2 D, flat strip of 0.4 of the width.
class ShapeRechteckSohleGeneigtHoriz4B2zu1 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigtHoriz4B2zu1(double depth);
};

/// Width D, flat strip of 0.4 of the width.
class ShapeRechteckSohleGeneigtHoriz4B1zu1 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigtHoriz4B1zu1(double depth);
};

/// Width D/2, flat strip of 0.4 of the width.
class ShapeRechteckSohleGeneigtHoriz4B1zu2 : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeRechteckSohleGeneigtHoriz4B1zu2(double depth);
};

} // namespace Orvo::Fluvio::Simulation
