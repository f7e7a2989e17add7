#pragma once
// Liveness token shared between the engine core and every result record bound to it.

#include <FluvioInterface/Exceptions.h>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;

/// The engine core owns one token and marks it dead when it closes or is destroyed; a result record keeps
/// a shared reference and checks it before every access, so that it throws instead of touching freed
/// engine objects.
class EngineLifetime {
public:
    /// Throws FluvioInterface::FluvioInvalidOperationException once the engine is closed or destroyed.
    void Check() const {
        if (!alive)
            throw FluvioInterface::FluvioInvalidOperationException(
                L"Die Simulation wurde bereits geschlossen; das Ergebnisobjekt ist nicht mehr gültig.");
    }

    /// True while the engine objects that the records refer to exist.
    bool alive = true;
    /// The engine core the token belongs to; to be used only after Check.
    FluvioSimulationImpl* engine = nullptr;
};

} // namespace Orvo::Fluvio::Simulation
