#pragma once
// Critical-flow residual of a section at a depth, for the Ridder search of the critical depth.

#include "xsect/RidderMethod.h"

namespace Orvo::Fluvio::Simulation {

class Xsect;

class EvalQcritical : public RidderMethod {
public:
    /// @param section the cross section whose targetFlow is sought
    explicit EvalQcritical(const Xsect& section) : xsect(section) {}
    /// @param x flow depth [ft] @return critical flow at x less the section's targetFlow [ft3/s]
    double func(double x) override;

private:
    const Xsect& xsect;
};

} // namespace Orvo::Fluvio::Simulation
