#include "RunResult.h"

namespace Orvo::Fluvio::Host {

std::optional<double> ElementSummary::Find(std::string_view key) const {
    for (const auto& v : Values)
        if (v.Key == key)
            return v.Value;
    return std::nullopt;
}

std::optional<double> RunResult::BalanceValue(std::string_view key) const {
    for (const auto& v : Balance)
        if (v.Key == key)
            return v.Value;
    return std::nullopt;
}

} // namespace Orvo::Fluvio::Host
