/*
 * Sets up a section from five fixed shape tables and scales its full-flow values from one depth
 * through constant ratios.
 */
#include "xsect/ShapeBasketHandle.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kArea = 0.7862;   // aFull / D^2
constexpr double kRadius = 0.2464; // rFull / D
constexpr double kWidth = 0.944;   // wMax / D
constexpr double kSmax = 1.06078;  // sMax / sFull
constexpr double kAmax = 0.96;     // aMax / aFull
} // namespace

ShapeBasketHandle::ShapeBasketHandle(double depth)
    : XsectLookup(ShapeTables::S_BasketHandle, ShapeTables::Y_BasketHandle, ShapeTables::W_BasketHandle,
                  ShapeTables::A_BasketHandle, ShapeTables::R_BasketHandle) {
    // Area grows with the square of the depth, radius and width linearly: depth 2 gives 3.1448,
    // 0.4928 and 1.888.
    SetFullValues(depth, kArea * depth * depth, kRadius * depth, kWidth * depth, kSmax, kAmax);
}

} // namespace Orvo::Fluvio::Simulation
