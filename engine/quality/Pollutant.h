#pragma once
// A dissolved substance that travels with the water and decays at first order.

#include "network/NetObject.h"

#include <cstdint>

namespace FluvioInterface {
class ISchmutzfracht;
}

namespace Orvo::Fluvio::Simulation {

class ElementContext;

class Pollutant : public NetObject {
public:
    /// Factor from concentration × litres to the load unit of the outfall statistics.
    static constexpr double MASS_FACTOR = 0.001;

    /// Appends the pollutant to the owner's pollutant list; its position there is its pollutant index.
    explicit Pollutant(ElementContext& owner);

    /// Registers the name and reads the decay coefficient [1/d], which must be a finite number of 0 or above.
    void Init(const FluvioInterface::ISchmutzfracht& record);

    // Virtual operations in slot order (slot 0 is NetObject::Init2).

    /// Restarts the mass rates of a new step.
    virtual void PrepareStep();

    double decayRate = 0.0; ///< first-order decay coefficient [1/s]
    double massFactor = 0.0;
    /// Mass rate that decay and treatment removed in the current step (concentration × ft3/s).
    double stepLostOut = 0.0;
    int32_t index = 0; ///< position in the owner's pollutant list
};

} // namespace Orvo::Fluvio::Simulation
