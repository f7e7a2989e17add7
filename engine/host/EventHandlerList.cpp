/*
 * Stores handlers and calls them one after another; an exception from one ends the raising before
 * the later ones.
 */
#include "host/EventHandlerList.h"

#include <FluvioInterface/Exceptions.h>

#include <utility>

namespace Orvo::Fluvio::Simulation {

void EventHandlerList::operator+=(FluvioInterface::TimeStepEventHandler handler) {
    if (!handler)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Ein leerer Ereignis-Handler kann nicht abonniert werden.");
    m_Handlers.push_back(std::move(handler));
}

void EventHandlerList::Raise(FluvioInterface::ITimeStepEventArgs& args) {
    // Fixed before the loop, because a handler may append another while it runs.
    const std::size_t count = m_Handlers.size();
    for (std::size_t i = 0; i < count; ++i)
        m_Handlers[i](args);
}

} // namespace Orvo::Fluvio::Simulation
