#pragma once
// The fault of a network file, with the element and the field it concerns.

#include <stdexcept>
#include <string>

namespace Orvo::Fluvio::Host {

/// A network file that cannot be used; the message names the element and the field
/// ("Rohr R12: Laenge must be a number").
class NetworkFileError : public std::runtime_error {
public:
    explicit NetworkFileError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Orvo::Fluvio::Host
