#pragma once
// Subscriber list of one engine event.

#include <FluvioInterface/EventSubscription.h>
#include <FluvioInterface/ITimeStepEventArgs.h>
#include <FluvioInterface/TimeStepEventHandler.h>

#include <cstddef>
#include <deque>

namespace Orvo::Fluvio::Simulation {

/// The subscribers of one event, called in subscription order. A subscriber added while the event is
/// being raised is called from the next raising on.
class EventHandlerList final : public FluvioInterface::EventSubscription {
public:
    /// Appends a subscriber; an empty handler is refused with FluvioInvalidOperationException.
    void operator+=(FluvioInterface::TimeStepEventHandler handler) override;

    /// Calls every subscriber in subscription order with the same argument object.
    void Raise(FluvioInterface::ITimeStepEventArgs& args);

    /// Number of subscribers.
    std::size_t Count() const noexcept { return m_Handlers.size(); }

private:
    // A deque keeps the handlers in place when one is appended during a raising.
    std::deque<FluvioInterface::TimeStepEventHandler> m_Handlers;
};

} // namespace Orvo::Fluvio::Simulation
