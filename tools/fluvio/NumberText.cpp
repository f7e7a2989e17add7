/*
 * Turns doubles into text, either with the digits an exact read-back needs or with a set number of
 * decimals.
 */
#include "NumberText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace Orvo::Fluvio::Host {

std::string NumberText::Exact(double value) {
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so end must bound the string.
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("nan");
}

std::string NumberText::Fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    return buffer.data();
}

} // namespace Orvo::Fluvio::Host
