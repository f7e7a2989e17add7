/*
 * Stateless formulas for gates and weirs: Orifice uses Travel to move its setting, SurfaceLength
 * when validated and SubmergenceFactor for drowned weir flow.
 */
#include "network/OpeningLaw.h"

#include "network/Const.h"
#include "network/Link.h"
#include "network/Node.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
// A gate that comes this close to its target within a step stops there instead of creeping on.
constexpr double kTravelSnap = 0.001;
constexpr double kMaxSurfaceLength = 200.0;
constexpr double kSubmergenceExponent = 0.385;
} // namespace

double OpeningLaw::Travel(double setting, double target, double tStep, double fullTravel) {
    if (fullTravel == 0.0 || tStep == 0.0)
        return target;
    const double d = target - setting;
    const double step = tStep / fullTravel;
    // With a step of 0.1 and target 0.5, a setting of 0.2 goes to 0.3 and 0.4, then lands exactly
    // on 0.5.
    if (std::fabs(d) <= step + kTravelSnap)
        return target;
    return d > 0.0 ? setting + step : setting - step;
}

double OpeningLaw::SurfaceLength(double routeStep, double yFull) {
    return std::min(2.0 * routeStep * std::sqrt(Const::GRAVITY * std::max(yFull, 0.0)), kMaxSurfaceLength);
}

double OpeningLaw::SubmergenceFactor(double r) {
    // r = 0.5 gives 1 - 0.354 = 0.646, hence a factor of about 0.845.
    const double free = 1.0 - std::pow(std::clamp(r, 0.0, 1.0), 1.5);
    return std::pow(free, kSubmergenceExponent);
}

} // namespace Orvo::Fluvio::Simulation
