#pragma once
// Token shared between the engine core and the result records: a record whose engine is gone throws
// instead of touching freed memory.

#include <FluvioInterface/Exceptions.h>

namespace Orvo::Fluvio::Simulation {

class EngineLifetime {
public:
    /// Throws FluvioInvalidOperationException once the engine core was closed or destroyed.
    void Check() const {
        if (!alive)
            throw FluvioInterface::FluvioInvalidOperationException(
                L"Die Simulation wurde bereits geschlossen; das Ergebnisobjekt ist nicht mehr gültig.");
    }

    bool alive = true;
};

} // namespace Orvo::Fluvio::Simulation
