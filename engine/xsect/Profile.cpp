/*
 * Holds the steps shared by the special profiles: finding the largest section factor, scaling the
 * tables and clearing a rejected profile. SetMaxSectionFactor has to run before Normalize, since
 * it needs the unscaled areas and radii.
 */
#include "xsect/Profile.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

Profile::Profile(ElementContext& registry) : NetObject(registry) {
    registry.profiles.push_back(this);
}

void Profile::Refresh(const ProjectOptions&) {}

bool Profile::IsUsable() const {
    return isValid && pointCount >= 2 && aFull > 0.0 && rFull > 0.0 && wMax > 0.0 && std::isfinite(aFull) &&
           std::isfinite(rFull) && std::isfinite(wMax);
}

// Entry 0 is skipped, and among equal maxima the lowest entry wins.
void Profile::SetMaxSectionFactor() {
    sMax = 0.0;
    aMax = 0.0;
    for (int32_t i = 1; i < pointCount; ++i) {
        const double s = aTable[i] * std::pow(rTable[i], kTwoThirds);
        if (s > sMax) {
            sMax = s;
            aMax = aTable[i];
        }
    }
}

bool Profile::Normalize() {
    // The negated comparisons make NaN fail too.
    if (!(aFull > 0.0) || !(rFull > 0.0) || !(wMax > 0.0) || !std::isfinite(aFull) || !std::isfinite(rFull) ||
        !std::isfinite(wMax))
        return false;
    for (int32_t i = 0; i < pointCount; ++i) {
        aTable[i] /= aFull;
        rTable[i] /= rFull;
        wTable[i] /= wMax;
    }
    return true;
}

void Profile::MarkUnusable() {
    // pointCount keeps its value, so it must not be used to index the emptied tables.
    isValid = false;
    yFull = aFull = rFull = wMax = sMax = aMax = 0.0;
    aTable.clear();
    rTable.clear();
    wTable.clear();
}

} // namespace Orvo::Fluvio::Simulation
