#include "xsect/ShapeEgg.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kArea = 0.5105;     // aFull / D^2
constexpr double kRadius = 0.1931;   // rFull / D
constexpr double kWidth = 2.0 / 3.0; // wMax / D
constexpr double kSmax = 1.065;      // sMax / sFull
constexpr double kAmax = 0.96;       // aMax / aFull
} // namespace

ShapeEgg::ShapeEgg(double depth)
    : XsectLookup(ShapeTables::S_Egg, ShapeTables::Y_Egg, ShapeTables::W_Egg, ShapeTables::A_Egg,
                  ShapeTables::R_Egg) {
    SetFullValues(depth, kArea * depth * depth, kRadius * depth, kWidth * depth, kSmax, kAmax);
}

} // namespace Orvo::Fluvio::Simulation
