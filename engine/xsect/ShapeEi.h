#pragma once
// Egg profiles of the German catalogue (Eiprofile) beyond the classic egg.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Raised egg 2 : 3.5.
class ShapeEiUeberhoeht : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeEiUeberhoeht(double depth);
};

/// Wide egg 2 : 2.5.
class ShapeEiBreit : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeEiBreit(double depth);
};

/// Depressed egg 2 : 2.
class ShapeEiGedrueckt : public XsectLookupFluvio {
public:
    /// @param depth full depth [ft]
    explicit ShapeEiGedrueckt(double depth);
};

} // namespace Orvo::Fluvio::Simulation
