#include "xsect/ShapeCatenary.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kArea = 0.70277;   // aFull / D^2
constexpr double kRadius = 0.23172; // rFull / D
constexpr double kWidth = 0.9;      // wMax / D
constexpr double kSmax = 1.05;      // sMax / sFull
constexpr double kAmax = 0.98;      // aMax / aFull
} // namespace

ShapeCatenary::ShapeCatenary(double depth)
    : XsectLookupInvers(ShapeTables::S_Catenary, ShapeTables::Y_Catenary, ShapeTables::W_Catenary) {
    SetFullValues(depth, kArea * depth * depth, kRadius * depth, kWidth * depth, kSmax, kAmax);
}

} // namespace Orvo::Fluvio::Simulation
