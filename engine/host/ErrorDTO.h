#pragma once
// Snapshot of the engine's last message for the host.

#include <FluvioInterface/IErrorDTO.h>

#include <cstdint>
#include <string>

namespace Orvo::Fluvio::Simulation {

/// Holds a copy of level, number and text of the last message at the time it was taken; it refers to no
/// engine object, so it stays readable after the engine is gone.
class ErrorDTO final : public FluvioInterface::IErrorDTO {
public:
    /// @param level level of the last message (4 before any message)
    /// @param number id of the last message in the message table (0 before any message)
    /// @param message filled text of the last message
    ErrorDTO(int32_t level, int64_t number, std::wstring message);

    FluvioInterface::ErrorLevel Level() const override;
    int64_t Number() const override;
    std::wstring Message() const override;

private:
    int32_t m_Level;
    int64_t m_Number;
    std::wstring m_Message;
};

} // namespace Orvo::Fluvio::Simulation
