#include "xsect/ShapeGothic.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kArea = 0.6554;   // aFull / D^2
constexpr double kRadius = 0.2269; // rFull / D
constexpr double kWidth = 0.84;    // wMax / D
constexpr double kSmax = 1.065;    // sMax / sFull
constexpr double kAmax = 0.96;     // aMax / aFull
} // namespace

ShapeGothic::ShapeGothic(double depth)
    : XsectLookupInvers(ShapeTables::S_Gothic, ShapeTables::Y_Gothic, ShapeTables::W_Gothic) {
    SetFullValues(depth, kArea * depth * depth, kRadius * depth, kWidth * depth, kSmax, kAmax);
}

} // namespace Orvo::Fluvio::Simulation
