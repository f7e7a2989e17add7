#pragma once
// Cross-section shapes of pipes, outlets and gates.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Profile type of a cross section; unnamed values (0 and below, 28 to 49, 70 to 899, above 901) give a
/// dummy section without geometry. Geometry values: height (1), width (2) unless noted.
enum class EProfiltyp : int32_t {
    Kreis = 1,                            ///< circle of diameter height
    Rechteck = 2,                         ///< closed rectangle
    Ei = 3,                               ///< egg
    MaulUSA = 4,                          ///< mouth (American proportions)
    Halbschale = 5,                       ///< half shell
    KreisGestreckt = 6,                   ///< stretched circle
    KreisUeberhoeht = 7,                  ///< raised circle
    EiUeberhoeht = 8,                     ///< raised egg
    EiBreit = 9,                          ///< wide egg
    EiGedrueckt = 10,                     ///< compressed egg
    Drachen = 11,                         ///< kite
    Maul = 12,                            ///< mouth
    MaulUeberhoeht = 13,                  ///< raised mouth
    MaulGedrueckt = 14,                   ///< compressed mouth
    MaulGestreckt = 15,                   ///< stretched mouth
    MaulGestaucht = 16,                   ///< squat mouth
    Haube = 17,                           ///< hood
    Parabel = 18,                         ///< parabola (tabulated)
    RechteckSohleGeneigt2zu1 = 19,        ///< rectangle with a sloped floor 2:1
    RechteckSohleGeneigt1zu1 = 20,        ///< rectangle with a sloped floor 1:1
    RechteckSohleGeneigt1zu2 = 21,        ///< rectangle with a sloped floor 1:2
    RechteckSohleGeneigtHoriz2B2zu1 = 22, ///< sloped floor 2:1 with a horizontal part of 2 widths
    RechteckSohleGeneigtHoriz2B1zu1 = 23, ///< sloped floor 1:1 with a horizontal part of 2 widths
    RechteckSohleGeneigtHoriz2B1zu2 = 24, ///< sloped floor 1:2 with a horizontal part of 2 widths
    RechteckSohleGeneigtHoriz4B2zu1 = 25, ///< sloped floor 2:1 with a horizontal part of 4 widths
    RechteckSohleGeneigtHoriz4B1zu1 = 26, ///< sloped floor 1:1 with a horizontal part of 4 widths
    RechteckSohleGeneigtHoriz4B1zu2 = 27, ///< sloped floor 1:2 with a horizontal part of 4 widths
    Druckleitung = 50,         ///< force main; value 2 is its roughness, taken times 1000 and not converted
    KreisTeilverfuellt = 51,   ///< circle with a sediment filling; width is its depth
    RechteckOffen = 52,        ///< open rectangle
    Dreieck = 53,              ///< triangle; width is the top width
    EllipseHorizontal = 54,    ///< horizontal ellipse
    EllipseVertikal = 55,      ///< vertical ellipse
    Dummy = 56,                ///< no geometry (a dummy link)
    Parabolisch = 57,          ///< parabolic channel; width is the top width
    Potenzfunktion = 58,       ///< power-function channel; value 3 is the exponent
    RechteckDreieckSohle = 59, ///< rectangle over a triangular floor of height value 3
    RechteckRundeSohle = 60,   ///< rectangle over a round floor of radius value 3
    KorbbogenModifiziert = 61, ///< modified basket handle
    Hufeisen = 62,             ///< horseshoe
    Gotisch = 63,              ///< gothic
    Kettenlinie = 64,          ///< catenary
    HalbElliptisch = 65,       ///< semi-elliptical
    Korbbogen = 66,            ///< basket handle
    Halbkreis = 67,            ///< semi-circular
    Sonderprofil = 68,         ///< special profile found by name, else a circle
    Sonderprofil69 = 69,       ///< special profile found by name, else a circle
    Trapez = 900,              ///< trapezoid: bottom width, left and right side slopes
    Sonderprofil901 = 901,     ///< special profile found by name, else a circle
};

} // namespace FluvioInterface

#pragma GCC visibility pop
