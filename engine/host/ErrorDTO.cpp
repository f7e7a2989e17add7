/*
 * Hands one message to the host by value; the level is stored as a plain number and cast to the
 * host's enum when read.
 */
#include "host/ErrorDTO.h"

#include <utility>

namespace Orvo::Fluvio::Simulation {

ErrorDTO::ErrorDTO(int32_t level, int64_t number, std::wstring message)
    : m_Level(level), m_Number(number), m_Message(std::move(message)) {}

FluvioInterface::ErrorLevel ErrorDTO::Level() const {
    return static_cast<FluvioInterface::ErrorLevel>(m_Level);
}

int64_t ErrorDTO::Number() const {
    return m_Number;
}

std::wstring ErrorDTO::Message() const {
    return m_Message;
}

} // namespace Orvo::Fluvio::Simulation
