#pragma once
// The engine's German message table.

#include "network/MessageId.h"

#include <string>

namespace Orvo::Fluvio::Simulation {

class MessageTable {
public:
    /// The text of the message with this id; empty if the table has none.
    static std::wstring Text(MessageId id);
};

} // namespace Orvo::Fluvio::Simulation
