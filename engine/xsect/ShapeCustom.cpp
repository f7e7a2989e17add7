/*
 * Builds a section by copying a profile's tables and full values, scaled by height unless the
 * profile is irregular. The profile is held by reference, so it must outlive the section, and
 * later changes to it reach the copies only through Refresh.
 */
#include "xsect/ShapeCustom.h"

#include "xsect/Profile.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

ShapeCustom::ShapeCustom(const Profile& source, double depth)
    : XsectLookupFluvio(source.wTable, source.aTable, source.rTable), profile(source), height(depth) {
    Refresh();
    isOpen = source.isOpen;
    isIrregular = source.isIrregular;
}

void ShapeCustom::Refresh() {
    const Profile& source = profile;
    wTable = source.wTable;
    aTable = source.aTable;
    rTable = source.rTable;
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
        yFull = height;
        wMax = source.wMax * height;
        aFull = source.aFull * height * height;
        rFull = source.rFull * height;
        SetFullSectionFactor();
        // A section factor is area times radius^(2/3), so it scales with height^(8/3): height 2
        // multiplies the profile's sMax by 4 * 1.587 = 6.35.
        sMax = source.sMax * height * height * std::pow(height, kTwoThirds);
        aMax = source.aMax * height * height;
    }
}

} // namespace Orvo::Fluvio::Simulation
