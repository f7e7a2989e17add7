/*
 * Sets up nine lidded rectangles with a sloping floor that differ in their data alone. Each
 * constructor hands XsectLookupFluvio the width, area and radius tables of its shape, in that
 * order, and then calls SetFullValues with the depth and the matching constant. Tables and
 * constant must describe the same shape, because nothing here compares them. No geometry is
 * computed here, so a new proportion needs its own three tables and its own factors.
 */
#include "xsect/ShapeRechteckSohleGeneigt.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
// The order is full area / D^2, full hydraulic radius / D, full width / D. The V floor rises D/3
// over each half width of D, so the area is 2 - 1/3 = 5/3. Lid 2, walls 4/3 and floor 2.1082 add
// up to a perimeter of 5.4415, and 1.66667 / 5.4415 = 0.30629; the lid therefore counts as wetted.
constexpr FullFlowFactors kRechteckSohleGeneigt2zu1{5.0 / 3.0, 0.30629, 2.0};
constexpr FullFlowFactors kRechteckSohleGeneigt1zu1{0.91667, 0.24637, 1.0};
constexpr FullFlowFactors kRechteckSohleGeneigt1zu2{0.47917, 0.16752, 0.5};
// The flat strip takes 0.4 D of the 2 D width, which leaves 0.8 D of slope on each side and a rise
// of 0.26667 D. The two corner triangles remove 0.8 * 0.26667 = 0.21333 from 2, hence 1.78667.
constexpr FullFlowFactors kRechteckSohleGeneigtHoriz2B2zu1{1.78667, 0.32174, 2.0};
constexpr FullFlowFactors kRechteckSohleGeneigtHoriz2B1zu1{0.94667, 0.25067, 1.0};
constexpr FullFlowFactors kRechteckSohleGeneigtHoriz2B1zu2{0.48667, 0.1685, 0.5};
constexpr FullFlowFactors kRechteckSohleGeneigtHoriz4B2zu1{1.88, 0.33187, 2.0};
constexpr FullFlowFactors kRechteckSohleGeneigtHoriz4B1zu1{0.97, 0.2531, 1.0};
// With a strip of 0.2 D each slope is 0.15 D wide and rises 0.05 D, so the area is 0.5 - 0.15 *
// 0.05 = 0.4925.
constexpr FullFlowFactors kRechteckSohleGeneigtHoriz4B1zu2{0.4925, 0.16888, 0.5};
} // namespace

ShapeRechteckSohleGeneigt2zu1::ShapeRechteckSohleGeneigt2zu1(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigt2zu1, ShapeTables::A_RechteckSohleGeneigt2zu1,
                        ShapeTables::R_RechteckSohleGeneigt2zu1) {
    SetFullValues(depth, kRechteckSohleGeneigt2zu1);
}

ShapeRechteckSohleGeneigt1zu1::ShapeRechteckSohleGeneigt1zu1(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigt1zu1, ShapeTables::A_RechteckSohleGeneigt1zu1,
                        ShapeTables::R_RechteckSohleGeneigt1zu1) {
    SetFullValues(depth, kRechteckSohleGeneigt1zu1);
}

ShapeRechteckSohleGeneigt1zu2::ShapeRechteckSohleGeneigt1zu2(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigt1zu2, ShapeTables::A_RechteckSohleGeneigt1zu2,
                        ShapeTables::R_RechteckSohleGeneigt1zu2) {
    SetFullValues(depth, kRechteckSohleGeneigt1zu2);
}

ShapeRechteckSohleGeneigtHoriz2B2zu1::ShapeRechteckSohleGeneigtHoriz2B2zu1(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigtHoriz2B2zu1,
                        ShapeTables::A_RechteckSohleGeneigtHoriz2B2zu1,
                        ShapeTables::R_RechteckSohleGeneigtHoriz2B2zu1) {
    SetFullValues(depth, kRechteckSohleGeneigtHoriz2B2zu1);
}

ShapeRechteckSohleGeneigtHoriz2B1zu1::ShapeRechteckSohleGeneigtHoriz2B1zu1(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigtHoriz2B1zu1,
                        ShapeTables::A_RechteckSohleGeneigtHoriz2B1zu1,
                        ShapeTables::R_RechteckSohleGeneigtHoriz2B1zu1) {
    SetFullValues(depth, kRechteckSohleGeneigtHoriz2B1zu1);
}

ShapeRechteckSohleGeneigtHoriz2B1zu2::ShapeRechteckSohleGeneigtHoriz2B1zu2(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigtHoriz2B1zu2,
                        ShapeTables::A_RechteckSohleGeneigtHoriz2B1zu2,
                        ShapeTables::R_RechteckSohleGeneigtHoriz2B1zu2) {
    SetFullValues(depth, kRechteckSohleGeneigtHoriz2B1zu2);
}

ShapeRechteckSohleGeneigtHoriz4B2zu1::ShapeRechteckSohleGeneigtHoriz4B2zu1(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigtHoriz4B2zu1,
                        ShapeTables::A_RechteckSohleGeneigtHoriz4B2zu1,
                        ShapeTables::R_RechteckSohleGeneigtHoriz4B2zu1) {
    SetFullValues(depth, kRechteckSohleGeneigtHoriz4B2zu1);
}

ShapeRechteckSohleGeneigtHoriz4B1zu1::ShapeRechteckSohleGeneigtHoriz4B1zu1(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigtHoriz4B1zu1,
                        ShapeTables::A_RechteckSohleGeneigtHoriz4B1zu1,
                        ShapeTables::R_RechteckSohleGeneigtHoriz4B1zu1) {
    SetFullValues(depth, kRechteckSohleGeneigtHoriz4B1zu1);
}

ShapeRechteckSohleGeneigtHoriz4B1zu2::ShapeRechteckSohleGeneigtHoriz4B1zu2(double depth)
    : XsectLookupFluvio(ShapeTables::W_RechteckSohleGeneigtHoriz4B1zu2,
                        ShapeTables::A_RechteckSohleGeneigtHoriz4B1zu2,
                        ShapeTables::R_RechteckSohleGeneigtHoriz4B1zu2) {
    SetFullValues(depth, kRechteckSohleGeneigtHoriz4B1zu2);
}

} // namespace Orvo::Fluvio::Simulation
