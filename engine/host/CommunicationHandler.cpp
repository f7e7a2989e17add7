/*
 * Turns a message id into filled text, records it as the last error and hands it to the host.
 * RaiseError stores level, number and text before it fires the event, so a handler that asks for
 * the last error finds the one being raised.
 */
#include "host/CommunicationHandler.h"

#include "host/HostEvents.h"
#include "network/MessageTable.h"

namespace Orvo::Fluvio::Simulation {

namespace {

// Replaces %1 and %2 in one pass, so that a name containing a placeholder stays as it is.
std::wstring Fill(const std::wstring& text, std::wstring_view a1, std::wstring_view a2) {
    std::wstring out;
    out.reserve(text.size() + a1.size() + a2.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With a1 "%2" and a2 "B", the text "%1-%2" becomes "%2-B". A percent sign at the end or
        // before another character is copied.
        if (text[i] == L'%' && i + 1 < text.size() && (text[i + 1] == L'1' || text[i + 1] == L'2')) {
            out += text[i + 1] == L'1' ? a1 : a2;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

bool CommunicationHandler::RaiseError(ErrorLevel level, MessageId id, std::wstring_view a1,
                                      std::wstring_view a2) {
    lastLevel = level;
    lastNumber = static_cast<int32_t>(id);
    lastMessage = Fill(MessageTable::Text(id), a1, a2);
    const auto index = static_cast<std::size_t>(level);
    // A level beyond the counters is still stored and raised, just not counted.
    if (index < levelCounts.size())
        ++levelCounts[index];
    return DoRaiseError();
}

bool CommunicationHandler::DoRaiseError() {
    if (host != nullptr)
        return host->FireErrorEvent(stepCount, startTime.value);
    return false;
}

int32_t CommunicationHandler::LevelCount(ErrorLevel level) const {
    const auto index = static_cast<std::size_t>(level);
    return index < levelCounts.size() ? levelCounts[index] : 0;
}

} // namespace Orvo::Fluvio::Simulation
