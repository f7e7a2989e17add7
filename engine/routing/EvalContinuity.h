#pragma once
// Residual of the kinematic wave continuity equation of one conduit, for the Newton search.

#include "xsect/NewtonMethod.h"

#include <limits>

namespace Orvo::Fluvio::Simulation {

class Xsect;

/// F(a) = f S(a aFull) + c1 a + c2 over the normalised outflow area a, with its derivative.
class EvalContinuity : public NewtonMethod {
public:
    /// The section's values at one normalised area.
    struct Point {
        double a = std::numeric_limits<double>::quiet_NaN(); ///< normalised area, NaN for none
        double s = 0.0;                                      ///< section factor [ft^(8/3)]
        double slope = 0.0;                                  ///< its slope dS/dA [ft^(2/3)]
        double y = 0.0;                                      ///< depth [ft]
    };

    /// What a search knew and found, kept outside the evaluator, which the root finder takes over.
    struct Points {
        Point known; ///< handed over before the search, so that an evaluation there is not repeated
        Point last;  ///< the last evaluation
        Point root;  ///< where the residual was exactly zero; the search may step away from it
        /// The section's values at an area the search evaluated or knew; false when it did neither.
        bool Evaluated(double a, Point& point) const;
    };

    /// @param xsect the conduit's section @param f beta / qFull @param c1, c2 coefficients of the scheme
    /// @param points the known point in, the last evaluation and the exact root out
    EvalContinuity(const Xsect& xsect, double f, double c1, double c2, Points& points);

    void func(double a, double& f, double& df) override;

private:
    const Xsect* xsect;
    double flowFactor;
    double c1;
    double c2;
    double aFull;
    Points* points;
};

} // namespace Orvo::Fluvio::Simulation
