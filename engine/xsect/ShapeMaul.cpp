/*
 * Builds six mouth sections by one scheme: each constructor hands its width, area and radius
 * tables to the base, then scales its own ratios by the depth. Tables and ratios describe the same
 * profile and must change together, or the full values no longer fit the curves.
 */
#include "xsect/ShapeMaul.h"

#include "xsect/tables/ShapeTables.h"

namespace Orvo::Fluvio::Simulation {

namespace {
// Full area per D^2, full radius per D, width per D: 3 ft of depth gives 1.05682 * 9 = 9.51 ft2
// and a width of 4 ft.
constexpr FullFlowFactors kMaul{1.05682, 0.28294, 2.0 / 1.5};
constexpr FullFlowFactors kMaulUSA{0.9603562, 0.2727384, 6.0 / 5.0};
constexpr FullFlowFactors kMaulUeberhoeht{0.84445, 0.25579, 1.0};
constexpr FullFlowFactors kMaulGedrueckt{1.23905, 0.29956, 2.0 / 1.25};
constexpr FullFlowFactors kMaulGestreckt{0.94352, 0.26893, 2.0 / 1.75};
// The profile lies within a box of width by depth, so the first ratio must stay below the third:
// 1.60862 < 2.
constexpr FullFlowFactors kMaulGestaucht{1.60862, 0.32689, 2.0};
} // namespace

ShapeMaul::ShapeMaul(double depth)
    : XsectLookupFluvio(ShapeTables::W_Maul, ShapeTables::A_Maul, ShapeTables::R_Maul) {
    SetFullValues(depth, kMaul);
}

ShapeMaulUSA::ShapeMaulUSA(double depth)
    : XsectLookupFluvio(ShapeTables::W_MaulUSA, ShapeTables::A_MaulUSA, ShapeTables::R_MaulUSA) {
    SetFullValues(depth, kMaulUSA);
}

ShapeMaulUeberhoeht::ShapeMaulUeberhoeht(double depth)
    : XsectLookupFluvio(ShapeTables::W_MaulUeberhoeht, ShapeTables::A_MaulUeberhoeht,
                        ShapeTables::R_MaulUeberhoeht) {
    SetFullValues(depth, kMaulUeberhoeht);
}

ShapeMaulGedrueckt::ShapeMaulGedrueckt(double depth)
    : XsectLookupFluvio(ShapeTables::W_MaulGedrueckt, ShapeTables::A_MaulGedrueckt,
                        ShapeTables::R_MaulGedrueckt) {
    SetFullValues(depth, kMaulGedrueckt);
}

ShapeMaulGestreckt::ShapeMaulGestreckt(double depth)
    : XsectLookupFluvio(ShapeTables::W_MaulGestreckt, ShapeTables::A_MaulGestreckt,
                        ShapeTables::R_MaulGestreckt) {
    SetFullValues(depth, kMaulGestreckt);
}

ShapeMaulGestaucht::ShapeMaulGestaucht(double depth)
    : XsectLookupFluvio(ShapeTables::W_MaulGestaucht, ShapeTables::A_MaulGestaucht,
                        ShapeTables::R_MaulGestaucht) {
    SetFullValues(depth, kMaulGestaucht);
}

} // namespace Orvo::Fluvio::Simulation
