/*
 * Builds three egg sections by pairing each one's width, area and radius tables with its own
 * full-flow ratios, which SetFullValues scales to the given depth.
 */
#include "xsect/ShapeEi.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
// Full area per D^2, full hydraulic radius per D, largest width per D: at D = 3.5 ft this egg is 2
// ft wide.
constexpr FullFlowFactors kEiUeberhoeht{0.44835, 0.1773, 2.0 / 3.5};
constexpr FullFlowFactors kEiBreit{0.61144, 0.21742, 2.0 / 2.5};
constexpr FullFlowFactors kEiGedrueckt{0.77496, 0.24668, 1.0};
} // namespace

ShapeEiUeberhoeht::ShapeEiUeberhoeht(double depth)
    : XsectLookupFluvio(ShapeTables::W_EiUeberhoeht, ShapeTables::A_EiUeberhoeht,
                        ShapeTables::R_EiUeberhoeht) {
    SetFullValues(depth, kEiUeberhoeht);
}

ShapeEiBreit::ShapeEiBreit(double depth)
    : XsectLookupFluvio(ShapeTables::W_EiBreit, ShapeTables::A_EiBreit, ShapeTables::R_EiBreit) {
    SetFullValues(depth, kEiBreit);
}

ShapeEiGedrueckt::ShapeEiGedrueckt(double depth)
    : XsectLookupFluvio(ShapeTables::W_EiGedrueckt, ShapeTables::A_EiGedrueckt, ShapeTables::R_EiGedrueckt) {
    SetFullValues(depth, kEiGedrueckt);
}

} // namespace Orvo::Fluvio::Simulation
