/*
 * Builds the parabolic sewer section from its width, area and radius tables and full-flow ratios
 * that scale with the depth.
 */
#include "xsect/ShapeParabel.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr FullFlowFactors kParabel{0.75164, 0.23925, 1.0};
} // namespace

ShapeParabel::ShapeParabel(double depth)
    : XsectLookupFluvio(ShapeTables::W_Parabel, ShapeTables::A_Parabel, ShapeTables::R_Parabel) {
    SetFullValues(depth, kParabel);
}

} // namespace Orvo::Fluvio::Simulation
