#pragma once
// Function without a derivative, solved by Ridder's method.

namespace Orvo::Fluvio::Simulation {

class RidderMethod {
public:
    virtual ~RidderMethod() = default;
    /// @param x argument @return value at x
    virtual double func(double x) = 0;
};

} // namespace Orvo::Fluvio::Simulation
