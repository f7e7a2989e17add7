#pragma once
// Mouth profiles (Maulprofile): a wide lower part below a round crown.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Mouth profile 2 : 1.5.
class ShapeMaul : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeMaul(double depth);
};

/// Mouth profile of width 6/5 D, the standard mouth squeezed horizontally.
class ShapeMaulUSA : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeMaulUSA(double depth);
};

/// Raised mouth profile 2 : 2, vertical walls below the crown.
class ShapeMaulUeberhoeht : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeMaulUeberhoeht(double depth);
};

/// Depressed mouth profile 2 : 1.25, flat crown arc.
class ShapeMaulGedrueckt : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeMaulGedrueckt(double depth);
};

/// Stretched mouth profile 2 : 1.75 on springer arcs and walls.
class ShapeMaulGestreckt : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeMaulGestreckt(double depth);
};

/// Compressed mouth profile 2 : 1.
class ShapeMaulGestaucht : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeMaulGestaucht(double depth);
};

} // namespace Orvo::Fluvio::Simulation
