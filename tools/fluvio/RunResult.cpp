#include "RunResult.h"

#include "Utf8.h"

namespace Orvo::Fluvio::Host {

std::optional<double> ElementSummary::Find(std::string_view key) const {
    for (const auto& v : Values)
        if (v.Key == key)
            return v.Value;
    return std::nullopt;
}

std::string PollutantColumnName(std::size_t c, const std::wstring& pollutant) {
    std::string name = std::string(PollutantColumns[c]) + "_";
    // A comma would split a CSV cell, a slash is no part of a NetCDF name, a blank ends an xarray key
    // badly; letters beyond ASCII stay as they are.
    for (const char ch : Utf8::Encode(pollutant)) {
        const auto u = static_cast<unsigned char>(ch);
        const bool plain = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                           ch == '-' || ch == '_' || ch == '.' || u >= 0x80;
        name += plain ? ch : '_';
    }
    return name;
}

std::optional<double> RunResult::BalanceValue(std::string_view key) const {
    for (const auto& v : Balance)
        if (v.Key == key)
            return v.Value;
    return std::nullopt;
}

} // namespace Orvo::Fluvio::Host
