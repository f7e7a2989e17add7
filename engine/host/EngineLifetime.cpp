/*
 * Stops access to a closed engine by throwing as soon as the token's alive flag is false.
 */
#include "host/EngineLifetime.h"

#include <FluvioInterface/Exceptions.h>

namespace Orvo::Fluvio::Simulation {

void EngineLifetime::Check() const {
    if (!alive)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Das Ergebnisobjekt ist nicht mehr gültig: die Simulation wurde bereits geschlossen.");
}

} // namespace Orvo::Fluvio::Simulation
