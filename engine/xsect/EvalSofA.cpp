/*
 * Supplies the Newton search with residual and slope at the same area.
 */
#include "xsect/EvalSofA.h"

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

void EvalSofA::func(double x, double& f, double& df) {
    f = xsect.GetSofA(x) - sTarget;
    df = xsect.GetdSdA(x);
}

} // namespace Orvo::Fluvio::Simulation
