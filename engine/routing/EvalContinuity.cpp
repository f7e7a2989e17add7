#include "routing/EvalContinuity.h"

#include "xsect/Xsect.h"

#include <limits>

namespace Orvo::Fluvio::Simulation {

EvalContinuity::EvalContinuity(const Xsect& section, double f, double coeff1, double coeff2)
    : xsect(section), flowFactor(f), c1(coeff1), c2(coeff2), aFull(section.aFull),
      knownArea(std::numeric_limits<double>::quiet_NaN()) {}

void EvalContinuity::KnownPoint(double a, double s, double dSdA) {
    knownArea = a;
    knownS = s;
    knownSlope = dSdA;
}

void EvalContinuity::RecordExactRootIn(double& root) {
    exactRoot = &root;
}

void EvalContinuity::func(double a, double& f, double& df) {
    // The same evaluation as the outflow's afterwards, so that a known point and the search agree.
    double s = knownS;
    double depth = 0.0;
    double slope = knownSlope;
    if (a != knownArea)
        xsect.GetSofAWithSlopeAndDepth(a * aFull, s, slope, depth);
    f = flowFactor * s + c1 * a + c2;
    df = flowFactor * aFull * slope + c1;
    if (f == 0.0 && exactRoot != nullptr)
        *exactRoot = a;
}

} // namespace Orvo::Fluvio::Simulation
