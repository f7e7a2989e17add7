#pragma once
// A linear axis of a chart: value range, pixel range and readable tick positions.

#include "SvgDocument.h"

#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Maps values to pixels linearly; a range of zero width is widened so that every value has a place.
class ChartAxis {
public:
    ChartAxis(double lo, double hi, double pixelLo, double pixelHi);

    double Map(double value) const;
    double Lo() const { return lo_; }
    double Hi() const { return hi_; }
    /// Ticks at 1, 2 or 5 times a power of ten, about `count` of them, inside the range.
    std::vector<double> Ticks(int count) const;

    /// Draws a frame with grid lines and tick labels for an x and a y axis, and the two axis titles.
    static void DrawFrame(SvgDocument& svg, const ChartAxis& x, const ChartAxis& y, const std::string& xTitle,
                          const std::string& yTitle);

private:
    double lo_;
    double hi_;
    double pixelLo_;
    double pixelHi_;
};

} // namespace Orvo::Fluvio::Host
