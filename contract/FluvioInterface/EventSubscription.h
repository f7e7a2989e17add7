#pragma once
// Subscription point of one engine event.

#include <FluvioInterface/TimeStepEventHandler.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The subscriber list of one event; subscribers are called in subscription order.
class EventSubscription {
public:
    virtual ~EventSubscription() = default;
    /// Appends a subscriber to the event (`sim.TimeStepEvent() += handler;`).
    virtual void operator+=(TimeStepEventHandler handler) = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
