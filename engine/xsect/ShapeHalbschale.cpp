/*
 * Scales half shell tables and ratios to the depth and marks the section open.
 */
#include "xsect/ShapeHalbschale.h"

#include "xsect/tables/ShapeTables.h"

#include <numbers>

namespace Orvo::Fluvio::Simulation {

namespace {
// Area pi D^2 / 2 over an arc of pi D gives the radius D / 2.
constexpr FullFlowFactors kHalbschale{std::numbers::pi / 2.0, 0.5, 2.0};
} // namespace

ShapeHalbschale::ShapeHalbschale(double depth)
    : XsectLookupFluvio(ShapeTables::W_Halbschale, ShapeTables::A_Halbschale, ShapeTables::R_Halbschale) {
    SetFullValues(depth, kHalbschale);
    isOpen = true;
}

} // namespace Orvo::Fluvio::Simulation
