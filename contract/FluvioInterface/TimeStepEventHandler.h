#pragma once
// Callback type of the engine events.

#include <FluvioInterface/ITimeStepEventArgs.h>

#include <functional>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A subscriber of an engine event; it may answer through the argument's setters.
using TimeStepEventHandler = std::function<void(ITimeStepEventArgs&)>;

} // namespace FluvioInterface

#pragma GCC visibility pop
