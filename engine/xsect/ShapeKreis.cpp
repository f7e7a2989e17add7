/*
 * Builds two stretched circles, each from its own tables and full-flow ratios scaled to the depth.
 */
#include "xsect/ShapeKreis.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr FullFlowFactors kKreisGestreckt{0.66265, 0.22746, 2.0 / 2.5};
constexpr FullFlowFactors kKreisUeberhoeht{0.57129, 0.20691, 2.0 / 3.0};
} // namespace

ShapeKreisGestreckt::ShapeKreisGestreckt(double depth)
    : XsectLookupFluvio(ShapeTables::W_KreisGestreckt, ShapeTables::A_KreisGestreckt,
                        ShapeTables::R_KreisGestreckt) {
    SetFullValues(depth, kKreisGestreckt);
}

ShapeKreisUeberhoeht::ShapeKreisUeberhoeht(double depth)
    : XsectLookupFluvio(ShapeTables::W_KreisUeberhoeht, ShapeTables::A_KreisUeberhoeht,
                        ShapeTables::R_KreisUeberhoeht) {
    SetFullValues(depth, kKreisUeberhoeht);
}

} // namespace Orvo::Fluvio::Simulation
