#include "xsect/ShapeSemiElliptical.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kArea = 0.785;   // aFull / D^2
constexpr double kRadius = 0.242; // rFull / D
constexpr double kWidth = 1.0;    // wMax / D
constexpr double kSmax = 1.045;   // sMax / sFull
constexpr double kAmax = 0.98;    // aMax / aFull
} // namespace

ShapeSemiElliptical::ShapeSemiElliptical(double depth)
    : XsectLookupInvers(ShapeTables::S_SemiEllip, ShapeTables::Y_SemiEllip, ShapeTables::W_SemiEllip) {
    SetFullValues(depth, kArea * depth * depth, kRadius * depth, kWidth * depth, kSmax, kAmax);
}

} // namespace Orvo::Fluvio::Simulation
