#pragma once
// Shortest text of a double that reads back as the same double.

#include <string>

namespace Orvo::Fluvio::Host {

/// Number formatting for CSV and messages.
class NumberText {
public:
    /// The shortest decimal text that reads back exactly ("0.1", "1e-07"); "nan" or "inf" for those.
    static std::string Exact(double value);
    /// Fixed-point text with the given decimals.
    static std::string Fixed(double value, int decimals);
};

} // namespace Orvo::Fluvio::Host
