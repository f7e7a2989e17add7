/*
 * Builds the hood section from its width, area and radius tables and full-flow ratios that scale
 * with the depth.
 */
#include "xsect/ShapeHaube.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr FullFlowFactors kHaube{0.70229, 0.22983, 2.0 / 2.5};
} // namespace

ShapeHaube::ShapeHaube(double depth)
    : XsectLookupFluvio(ShapeTables::W_Haube, ShapeTables::A_Haube, ShapeTables::R_Haube) {
    SetFullValues(depth, kHaube);
}

} // namespace Orvo::Fluvio::Simulation
