#include "xsect/ShapeHorseshoe.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kArea = 0.8293;   // aFull / D^2
constexpr double kRadius = 0.2538; // rFull / D
constexpr double kWidth = 1.0;     // wMax / D
constexpr double kSmax = 1.077;    // sMax / sFull
constexpr double kAmax = 0.96;     // aMax / aFull
} // namespace

ShapeHorseshoe::ShapeHorseshoe(double depth)
    : XsectLookup(ShapeTables::S_Horseshoe, ShapeTables::Y_Horseshoe, ShapeTables::W_Horseshoe,
                  ShapeTables::A_Horseshoe, ShapeTables::R_Horseshoe) {
    SetFullValues(depth, kArea * depth * depth, kRadius * depth, kWidth * depth, kSmax, kAmax);
}

} // namespace Orvo::Fluvio::Simulation
