#pragma once
// Residual of the section factor at an area, for the search of the area of a given section factor.

#include "xsect/NewtonMethod.h"

namespace Orvo::Fluvio::Simulation {

class Xsect;

class EvalSofA : public NewtonMethod {
public:
    /// @param section the cross section @param target sought section factor [ft^(8/3)]
    EvalSofA(const Xsect& section, double target) : xsect(section), sTarget(target) {}
    /// @param x flow area [ft2]; f = S(x) - target, df = dS/dA at x
    void func(double x, double& f, double& df) override;

private:
    const Xsect& xsect;
    double sTarget;
};

} // namespace Orvo::Fluvio::Simulation
