#pragma once
// Gauss-Legendre quadrature on panels, used to integrate area and wall length along a profile boundary.

#include <functional>
#include <vector>

namespace Orvo::Fluvio::ShapeGen {

class GaussLegendre {
public:
    /// Builds the rule of the given order; nodes are found by Newton iteration on the Legendre polynomial.
    explicit GaussLegendre(int order);

    /// Integral of f over [a, b], split into the given number of equal panels.
    double Integrate(const std::function<double(double)>& f, double a, double b, int panels) const;

    /// The rule shared by the generator (order 20).
    static const GaussLegendre& Default();

private:
    std::vector<double> nodes;
    std::vector<double> weights;
};

} // namespace Orvo::Fluvio::ShapeGen
