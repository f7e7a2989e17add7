#include "routing/EvalContinuity.h"

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

EvalContinuity::EvalContinuity(const Xsect& section, double f, double coeff1, double coeff2)
    : xsect(section), flowFactor(f), c1(coeff1), c2(coeff2), aFull(section.aFull) {}

void EvalContinuity::func(double a, double& f, double& df) {
    f = flowFactor * xsect.GetSofA(a * aFull) + c1 * a + c2;
    df = flowFactor * aFull * xsect.GetdSdA(a * aFull) + c1;
}

} // namespace Orvo::Fluvio::Simulation
