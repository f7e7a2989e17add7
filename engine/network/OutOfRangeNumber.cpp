#include "network/OutOfRangeNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Orvo::Fluvio::Simulation {

double OutOfRangeNumber(const std::string& digits) {
    // The wider type tells which side of the range the number lies on; beyond its range too, the sign of the
    // exponent does.
    long double wide = 0.0L;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    (void)end;
    if (ec == std::errc() && std::fabs(wide) < 1.0L)
        return 0.0;
    if (ec == std::errc() || digits.find("e-") == std::string::npos)
        return std::numeric_limits<double>::infinity();
    return 0.0;
}

} // namespace Orvo::Fluvio::Simulation
