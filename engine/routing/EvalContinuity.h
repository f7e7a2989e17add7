#pragma once
// Residual of the kinematic wave continuity equation of one conduit, for the Newton search.

#include "xsect/NewtonMethod.h"

namespace Orvo::Fluvio::Simulation {

class Xsect;

/// F(a) = f S(a aFull) + c1 a + c2 over the normalised outflow area a, with its derivative.
class EvalContinuity : public NewtonMethod {
public:
    /// @param xsect the conduit's section @param f beta / qFull @param c1, c2 coefficients of the scheme
    EvalContinuity(const Xsect& xsect, double f, double c1, double c2);

    /// Hands over the section factor and its slope at one normalised area that are already known, so that
    /// an evaluation there does not compute them again.
    void KnownPoint(double a, double s, double dSdA);

    /// Names where an area at which the residual is exactly zero is written; the search may step away from
    /// such a root before it stops.
    void RecordExactRootIn(double& root);

    void func(double a, double& f, double& df) override;

private:
    const Xsect& xsect;
    double flowFactor;
    double c1;
    double c2;
    double aFull;
    double knownArea;
    double knownS = 0.0;
    double knownSlope = 0.0;
    double* exactRoot = nullptr;
};

} // namespace Orvo::Fluvio::Simulation
