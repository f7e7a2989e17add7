#include "xsect/ShapeSemiCircular.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kArea = 1.2697;   // aFull / D^2
constexpr double kRadius = 0.2946; // rFull / D
constexpr double kWidth = 1.64;    // wMax / D
constexpr double kSmax = 1.06637;  // sMax / sFull
constexpr double kAmax = 0.96;     // aMax / aFull
} // namespace

ShapeSemiCircular::ShapeSemiCircular(double depth)
    : XsectLookupInvers(ShapeTables::S_SemiCirc, ShapeTables::Y_SemiCirc, ShapeTables::W_SemiCirc) {
    SetFullValues(depth, kArea * depth * depth, kRadius * depth, kWidth * depth, kSmax, kAmax);
}

} // namespace Orvo::Fluvio::Simulation
