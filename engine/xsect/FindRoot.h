#pragma once
// Root finders of the engine; each takes over the evaluator handed to it and destroys it, so that a caller
// never uses an evaluator twice. An evaluator passed by value lives in the finder's parameter and ends with
// the call, which spares the routing a heap allocation per search.

#include "xsect/NewtonMethod.h"
#include "xsect/RidderMethod.h"

#include <concepts>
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
    static int Newton(double x1, double x2, double& x, double xacc, std::unique_ptr<NewtonMethod> evaluator) {
        const int evaluations = NewtonSearch(x1, x2, x, xacc, *evaluator);
        evaluator.reset();
        return evaluations;
    }
    /// Newton with an evaluator taken over by value.
    template <std::derived_from<NewtonMethod> Evaluator>
    static int Newton(double x1, double x2, double& x, double xacc, Evaluator evaluator) {
        return NewtonSearch(x1, x2, x, xacc, evaluator);
    }

    /// Ridder's method on [x1, x2] with accuracy xacc. @return the root, or NoRoot without a sign change
    static double Ridder(double x1, double x2, double xacc, std::unique_ptr<RidderMethod> evaluator) {
        const double root = RidderSearch(x1, x2, xacc, *evaluator);
        evaluator.reset();
        return root;
    }
    /// Ridder with an evaluator taken over by value.
    template <std::derived_from<RidderMethod> Evaluator>
    static double Ridder(double x1, double x2, double xacc, Evaluator evaluator) {
        return RidderSearch(x1, x2, xacc, evaluator);
    }

    /// @return |a| if b >= 0, else -|a|
    static double sign(double a, double b);

private:
    static int NewtonSearch(double x1, double x2, double& x, double xacc, NewtonMethod& evaluator);
    static double RidderSearch(double x1, double x2, double xacc, RidderMethod& evaluator);
};

} // namespace Orvo::Fluvio::Simulation
