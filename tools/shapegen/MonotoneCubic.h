#pragma once
// Monotone piecewise cubic Hermite interpolant (Fritsch-Carlson): between two knots it never overshoots
// the values at them, so a correction spread with it keeps the shape of the corrected table.

#include <vector>

namespace Orvo::Fluvio::ShapeGen {

class MonotoneCubic {
public:
    /// Knots with strictly rising x; at least two.
    MonotoneCubic(std::vector<double> x, std::vector<double> y);

    double operator()(double x) const;

private:
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> slopes;
};

} // namespace Orvo::Fluvio::ShapeGen
