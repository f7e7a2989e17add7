#pragma once
// One message the engine raised during loading, checking or running.

#include <cstdint>
#include <string>

namespace Orvo::Fluvio::Host {

/// A message as the engine's error event delivered it (text in UTF-8).
struct EngineMessage {
    int32_t Level = 4;
    int64_t Number = 0;
    std::string Text;
    int64_t Step = 0;
};

} // namespace Orvo::Fluvio::Host
