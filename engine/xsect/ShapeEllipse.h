#pragma once
// Elliptical pipes, laid horizontally (span across) or vertically (span upright).

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

/// Horizontal ellipse: rise D, span W.
class ShapeHorizEllipse : public XsectLookupFluvio {
public:
    /// @param depth rise [ft] @param width span [ft]; a span of exactly 0 throws
    /// FluvioNotImplementedException
    ShapeHorizEllipse(double depth, double width);
};

/// Vertical ellipse: full values from the span W, depth D.
class ShapeVertEllipse : public XsectLookupFluvio {
public:
    /// @param depth rise [ft] @param width span [ft]; a span of exactly 0 throws
    /// FluvioNotImplementedException
    ShapeVertEllipse(double depth, double width);
};

} // namespace Orvo::Fluvio::Simulation
