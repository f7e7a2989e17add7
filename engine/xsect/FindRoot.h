#pragma once
// Root finders of the engine; each takes over the evaluator handed to it and destroys it before it returns.

#include "xsect/NewtonMethod.h"
#include "xsect/RidderMethod.h"

#include <memory>

namespace Orvo::Fluvio::Simulation {

class FindRoot {
public:
    /// Value Ridder returns when the function has the same sign at both ends of the interval.
    static constexpr double NoRoot = -1e20;
    /// Iteration limit of both methods.
    static constexpr int MaxIterations = 60;

    /// Safeguarded Newton-Raphson in the bracket [x1, x2] from the start value x (replaced by the result).
    /// @return number of evaluations when it converged within 60 iterations, else 0
    static int Newton(double x1, double x2, double& x, double xacc, std::unique_ptr<NewtonMethod> evaluator);

    /// Ridder's method on [x1, x2] with accuracy xacc. @return the root, or NoRoot without a sign change
    static double Ridder(double x1, double x2, double xacc, std::unique_ptr<RidderMethod> evaluator);

    /// @return |a| if b >= 0, else -|a|
    static double sign(double a, double b);
};

} // namespace Orvo::Fluvio::Simulation
