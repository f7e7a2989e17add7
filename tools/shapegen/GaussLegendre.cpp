/*
 * Computes the nodes and weights of Gauss-Legendre quadrature on [-1, 1] and integrates functions
 * with them. The constructor finds each node as a root of the Legendre polynomial P_n, and
 * Integrate maps the stored rule onto equal panels of the interval.
 */
#include "GaussLegendre.h"

#include <cmath>
#include <numbers>

namespace Orvo::Fluvio::ShapeGen {

namespace {
constexpr int kNewtonSteps = 100;
constexpr double kNodeTolerance = 1e-16;
constexpr int kDefaultOrder = 20;
} // namespace

GaussLegendre::GaussLegendre(int order) : nodes(order), weights(order) {
    for (int i = 0; i < order; ++i) {
        // Chebyshev-like start value of the i-th root, then Newton on P_n.
        double x = std::cos(std::numbers::pi * (i + 0.75) / (order + 0.5));
        double derivative = 1.0;
        for (int step = 0; step < kNewtonSteps; ++step) {
            // The three-term recurrence leaves P_n(x) in p1 and P_(n-1)(x) in p0, and the
            // derivative below needs both.
            double p0 = 1.0;
            double p1 = x;
            for (int k = 2; k <= order; ++k) {
                const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            derivative = order * (x * p1 - p0) / (x * x - 1.0);
            const double dx = p1 / derivative;
            x -= dx;
            if (std::fabs(dx) < kNodeTolerance)
                break;
        }
        nodes[i] = x;
        // For order 1 the node is 0 with derivative 1, so the weight is 2, the length of [-1, 1].
        weights[i] = 2.0 / ((1.0 - x * x) * derivative * derivative);
    }
}

double GaussLegendre::Integrate(const std::function<double(double)>& f, double a, double b,
                                int panels) const {
    // Needs panels of at least 1. With b below a the width is negative and the integral changes
    // sign, as usual.
    const double width = (b - a) / panels;
    double sum = 0.0;
    for (int p = 0; p < panels; ++p) {
        const double lo = a + p * width;
        // From 0 to 1 with two panels, the second has mid 0.75 and half width 0.25, so node t is
        // evaluated at 0.75 + 0.25 t.
        const double mid = lo + 0.5 * width;
        double panelSum = 0.0;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            panelSum += weights[i] * f(mid + 0.5 * width * nodes[i]);
        sum += 0.5 * width * panelSum;
    }
    return sum;
}

const GaussLegendre& GaussLegendre::Default() {
    // Built on first use and then shared, so the Newton iterations run once.
    static const GaussLegendre rule(kDefaultOrder);
    return rule;
}

} // namespace Orvo::Fluvio::ShapeGen
