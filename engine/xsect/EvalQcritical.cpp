/*
 * Forwards each trial depth to the section, which computes the residual.
 */
#include "xsect/EvalQcritical.h"

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

double EvalQcritical::func(double x) {
    return xsect.CriticalFlowResidual(x);
}

} // namespace Orvo::Fluvio::Simulation
