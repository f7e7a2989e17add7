#include "xsect/ShapeCustom.h"

#include "xsect/Profile.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

ShapeCustom::ShapeCustom(const Profile& source, double depth)
    : XsectLookupFluvio(source.wTable, source.aTable, source.rTable), profile(source) {
    if (source.isIrregular) {
        // Irregular transects carry absolute values.
        yFull = source.yFull;
        wMax = source.wMax;
        aFull = source.aFull;
        rFull = source.rFull;
        SetFullSectionFactor();
        sMax = source.sMax;
        aMax = source.aMax;
    } else {
        // Regular profiles are relative to a height of 1.
        yFull = depth;
        wMax = source.wMax * depth;
        aFull = source.aFull * depth * depth;
        rFull = source.rFull * depth;
        SetFullSectionFactor();
        sMax = source.sMax * depth * depth * std::pow(depth, kTwoThirds);
        aMax = source.aMax * depth * depth;
    }
    isOpen = source.isOpen;
    isIrregular = source.isIrregular;
}

} // namespace Orvo::Fluvio::Simulation
