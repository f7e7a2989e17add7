/*
 * Builds a section from fixed width, area and radius tables, with full values set from one depth
 * and three constant factors.
 */
#include "xsect/ShapeDrachen.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr FullFlowFactors kDrachen{0.73018, 0.23836, 1.0};
} // namespace

ShapeDrachen::ShapeDrachen(double depth)
    : XsectLookupFluvio(ShapeTables::W_Drachen, ShapeTables::A_Drachen, ShapeTables::R_Drachen) {
    SetFullValues(depth, kDrachen);
}

} // namespace Orvo::Fluvio::Simulation
