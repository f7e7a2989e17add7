/*
 * Keeps guarded facade calls from nesting by means of a counter that the constructor raises and
 * the destructor lowers, even when the call throws.
 */
#include "host/CallScope.h"

#include <FluvioInterface/Exceptions.h>

namespace Orvo::Fluvio::Simulation {

Simulation::CallScope::CallScope(Simulation& facade) : m_Facade(facade) {
    // Must precede the increment: a constructor that throws gets no destructor call to undo it.
    RefuseWhileActive(facade);
    ++m_Facade.m_ActiveCalls;
}

Simulation::CallScope::~CallScope() {
    --m_Facade.m_ActiveCalls;
}

void Simulation::CallScope::RefuseWhileActive(const Simulation& facade) {
    if (facade.m_ActiveCalls > 0)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Diese Operation ist nicht erlaubt, solange ein anderer Aufruf der Simulation läuft "
            L"(zum Beispiel aus einem Ereignis-Handler heraus).");
}

} // namespace Orvo::Fluvio::Simulation
