/*
 * Fits a cubic to each interval between two knots of a table. The constructor does the checking
 * and picks one slope for each knot; evaluation finds the interval for x and blends its two values
 * and two slopes. Neighbouring intervals share a slope, so the curve has no kinks.
 */
#include "MonotoneCubic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orvo::Fluvio::ShapeGen {

namespace {
// One-sided end slope of the three-point formula, limited so that the end interval stays monotone.
double EndSlope(double h0, double h1, double d0, double d1) {
    // With h0 = h1 = 1, d0 = 1 and d1 = 5 this gives -1, against the data's direction, and the
    // slope becomes 0.
    double m = ((2.0 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
    if (m * d0 <= 0.0)
        m = 0.0;
    else if (d0 * d1 <= 0.0 && std::fabs(m) > std::fabs(3.0 * d0))
        m = 3.0 * d0;
    return m;
}
} // namespace

MonotoneCubic::MonotoneCubic(std::vector<double> x, std::vector<double> y)
    : xs(std::move(x)), ys(std::move(y)), slopes(xs.size(), 0.0) {
    const std::size_t n = xs.size();
    if (n < 2 || ys.size() != n)
        throw std::invalid_argument("monotone cubic needs two knots or more");
    std::vector<double> h(n - 1);
    std::vector<double> d(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        h[k] = xs[k + 1] - xs[k];
        if (!(h[k] > 0.0))
            throw std::invalid_argument("monotone cubic knots must rise");
        d[k] = (ys[k + 1] - ys[k]) / h[k];
    }
    // EndSlope would need a second interval.
    if (n == 2) {
        slopes[0] = slopes[1] = d[0];
        return;
    }
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (d[k - 1] * d[k] <= 0.0) {
            slopes[k] = 0.0;
        } else {
            // Weighted harmonic mean, pulled towards the flatter side: unit steps with secants 1
            // and 3 give 6 / (3 + 1) = 1.5.
            const double w1 = 2.0 * h[k] + h[k - 1];
            const double w2 = h[k] + 2.0 * h[k - 1];
            slopes[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
        }
    }
    slopes[0] = EndSlope(h[0], h[1], d[0], d[1]);
    slopes[n - 1] = EndSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
}

double MonotoneCubic::operator()(double x) const {
    const auto it = std::upper_bound(xs.begin(), xs.end(), x);
    std::size_t k = it == xs.begin() ? 0 : static_cast<std::size_t>(it - xs.begin()) - 1;
    // At or past the last knot the search gives n - 1, which starts no interval.
    k = std::min(k, xs.size() - 2);
    const double h = xs[k + 1] - xs[k];
    const double t = (x - xs[k]) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double h00 = 2.0 * t3 - 3.0 * t2 + 1.0;
    const double h10 = t3 - 2.0 * t2 + t;
    const double h01 = -2.0 * t3 + 3.0 * t2;
    const double h11 = t3 - t2;
    return h00 * ys[k] + h10 * h * slopes[k] + h01 * ys[k + 1] + h11 * h * slopes[k + 1];
}

} // namespace Orvo::Fluvio::ShapeGen
