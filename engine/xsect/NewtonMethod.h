#pragma once
// Function with a known derivative, solved by the safeguarded Newton method.

namespace Orvo::Fluvio::Simulation {

class NewtonMethod {
public:
    virtual ~NewtonMethod() = default;
    /// @param x argument @param f value at x (out) @param df derivative at x (out)
    virtual void func(double x, double& f, double& df) = 0;
};

} // namespace Orvo::Fluvio::Simulation
