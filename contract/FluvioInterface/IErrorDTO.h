#pragma once
// Snapshot of the engine's last message.

#include <FluvioInterface/ErrorLevel.h>

#include <cstdint>
#include <string>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The last message the engine raised, copied at the time it was requested.
class IErrorDTO {
public:
    virtual ~IErrorDTO() = default;
    /// Severity of the message (Keiner before any message).
    virtual ErrorLevel Level() const = 0;
    /// Number of the message in the engine's message table (0 before any message).
    virtual int64_t Number() const = 0;
    /// Filled message text, German, with the element names in place.
    virtual std::wstring Message() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
