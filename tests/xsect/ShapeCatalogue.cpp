/*
 * Builds the list of cross-sections that the parameterized tests run through. Each entry pairs a
 * name with a factory and two tolerances, so a test creates its own section and knows how closely
 * the shape's inverse functions must return their input. The helper template turns a class and its
 * constructor arguments into such an entry, and the list is put together once, on first use. A new
 * shape joins every test over the list by adding one entry here.
 */
#include "ShapeCatalogue.h"

#include "xsect/ShapeBasketHandle.h"
#include "xsect/ShapeCatenary.h"
#include "xsect/ShapeCircular.h"
#include "xsect/ShapeDrachen.h"
#include "xsect/ShapeEgg.h"
#include "xsect/ShapeEi.h"
#include "xsect/ShapeEllipse.h"
#include "xsect/ShapeFilledCircular.h"
#include "xsect/ShapeForceMain.h"
#include "xsect/ShapeGothic.h"
#include "xsect/ShapeHalbschale.h"
#include "xsect/ShapeHaube.h"
#include "xsect/ShapeHorseshoe.h"
#include "xsect/ShapeKreis.h"
#include "xsect/ShapeMaul.h"
#include "xsect/ShapeModBasket.h"
#include "xsect/ShapeParabel.h"
#include "xsect/ShapeParabolic.h"
#include "xsect/ShapePowerFunc.h"
#include "xsect/ShapeRechteckSohleGeneigt.h"
#include "xsect/ShapeRectRound.h"
#include "xsect/ShapeRectTriang.h"
#include "xsect/ShapeRectangleClosed.h"
#include "xsect/ShapeRectangleOpen.h"
#include "xsect/ShapeSemiCircular.h"
#include "xsect/ShapeSemiElliptical.h"
#include "xsect/ShapeTrapezoidal.h"
#include "xsect/ShapeTriangular.h"

namespace Orvo::Fluvio::Simulation::Testing {

namespace {
// Full depth of every entry. It differs from 1 on purpose of scale: at depth 1 a relative depth
// equals the absolute one, and a forgotten factor would go unnoticed.
constexpr double kD = 1.7;
// Tolerances of the round trips. Formulas invert exactly. A table and its inverse differ by the quadratic
// term that the lookup applies in the first two intervals (up to 1 % of the depth where a floor kinks), and
// near a round crown a 51-entry depth table resolves the depth only to about 1 %. The classic shapes pin
// their area and depth tables to catalogue entries separately, so their round trip is as good as the
// catalogue's own consistency.
constexpr double kExact = 1e-6;
// As a share of the full depth: 0.011 * 1.7 allows a depth to come back about 0.019 off.
constexpr double kTable = 0.011;
// As a share of the full area, used for the way from area to section factor and back.
constexpr double kNewton = 1e-4;
// Thirty times wider than kNewton; it serves the entries from Egg to SemiCircular.
constexpr double kSTable = 0.003;

// S has to be named by the caller, while Args follow from the values passed. The two tolerances
// come before the constructor arguments and are plain doubles like most of those, so a wrong order
// still compiles.
template <class S, class... Args>
NamedShape Shape(std::string name, double depthTolerance, double areaTolerance, Args... args) {
    // The lambda captures copies of the arguments, because it is called long after this function
    // has returned. Each call builds a new section that belongs to the caller, so tests share no
    // section through the list.
    return NamedShape{std::move(name), [=] { return std::unique_ptr<Xsect>(std::make_unique<S>(args...)); },
                      depthTolerance, areaTolerance};
}
} // namespace

// The reference stays valid until the program ends, so callers can keep it without copying the
// list.
const std::vector<NamedShape>& AllShapes() {
    // A local static is built on the first call, which makes the list available even to test
    // registration that runs during another file's static initialization. The names end up as
    // GoogleTest parameter names, so they must be unique and consist of letters, digits or
    // underscores. Reading an entry: RectangleClosed allows 1e-6 of the depth and 1e-4 of the
    // area, and its constructor receives 1.7 and 2.3.
    static const std::vector<NamedShape> shapes = {
        Shape<ShapeCircular>("Circular", 0.008, kNewton, kD),
        Shape<ShapeEgg>("Egg", 0.012, kSTable, kD),
        Shape<ShapeHorseshoe>("Horseshoe", 0.006, kSTable, kD),
        Shape<ShapeBasketHandle>("BasketHandle", 0.018, kSTable, kD),
        Shape<ShapeGothic>("Gothic", kTable, kSTable, kD),
        Shape<ShapeCatenary>("Catenary", kTable, kSTable, kD),
        Shape<ShapeSemiElliptical>("SemiElliptical", kTable, kSTable, kD),
        Shape<ShapeSemiCircular>("SemiCircular", kTable, kSTable, kD),
        Shape<ShapeMaulUSA>("MaulUSA", kTable, kNewton, kD),
        Shape<ShapeHalbschale>("Halbschale", kTable, kNewton, kD),
        Shape<ShapeKreisGestreckt>("KreisGestreckt", kTable, kNewton, kD),
        Shape<ShapeKreisUeberhoeht>("KreisUeberhoeht", kTable, kNewton, kD),
        Shape<ShapeEiUeberhoeht>("EiUeberhoeht", kTable, kNewton, kD),
        Shape<ShapeEiBreit>("EiBreit", kTable, kNewton, kD),
        Shape<ShapeEiGedrueckt>("EiGedrueckt", kTable, kNewton, kD),
        Shape<ShapeDrachen>("Drachen", kTable, kNewton, kD),
        Shape<ShapeMaul>("Maul", kTable, kNewton, kD),
        Shape<ShapeMaulUeberhoeht>("MaulUeberhoeht", kTable, kNewton, kD),
        Shape<ShapeMaulGedrueckt>("MaulGedrueckt", kTable, kNewton, kD),
        Shape<ShapeMaulGestreckt>("MaulGestreckt", kTable, kNewton, kD),
        Shape<ShapeMaulGestaucht>("MaulGestaucht", kTable, kNewton, kD),
        Shape<ShapeHaube>("Haube", kTable, kNewton, kD),
        Shape<ShapeParabel>("Parabel", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigt2zu1>("RechteckSohleGeneigt2zu1", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigt1zu1>("RechteckSohleGeneigt1zu1", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigt1zu2>("RechteckSohleGeneigt1zu2", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigtHoriz2B2zu1>("RechteckSohleGeneigtHoriz2B2zu1", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigtHoriz2B1zu1>("RechteckSohleGeneigtHoriz2B1zu1", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigtHoriz2B1zu2>("RechteckSohleGeneigtHoriz2B1zu2", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigtHoriz4B2zu1>("RechteckSohleGeneigtHoriz4B2zu1", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigtHoriz4B1zu1>("RechteckSohleGeneigtHoriz4B1zu1", kTable, kNewton, kD),
        Shape<ShapeRechteckSohleGeneigtHoriz4B1zu2>("RechteckSohleGeneigtHoriz4B1zu2", kTable, kNewton, kD),
        Shape<ShapeHorizEllipse>("HorizEllipse", kTable, kNewton, kD, 2.7),
        Shape<ShapeVertEllipse>("VertEllipse", kTable, kNewton, kD, 1.05),
        Shape<ShapeFilledCircular>("FilledCircular", 0.01, kNewton, kD, 0.3),
        Shape<ShapeForceMain>("ForceMain", 0.008, kNewton, kD, 120.0, ShapeForceMain::HazenWilliams),
        Shape<ShapeRectangleClosed>("RectangleClosed", kExact, kNewton, kD, 2.3),
        Shape<ShapeRectangleOpen>("RectangleOpen", kExact, kNewton, kD, 2.3),
        Shape<ShapeTrapezoidal>("Trapezoidal", kExact, kNewton, kD, 2.0, 1.5, 0.5),
        Shape<ShapeTriangular>("Triangular", kExact, kNewton, kD, 3.0),
        Shape<ShapeParabolic>("Parabolic", kExact, kNewton, kD, 3.0),
        Shape<ShapePowerFunc>("PowerFunc", kExact, kNewton, kD, 3.0, 0.6),
        Shape<ShapeRectTriang>("RectTriang", kExact, kNewton, kD, 2.0, 0.4),
        Shape<ShapeRectRound>("RectRound", 0.001, kNewton, kD, 2.0, 1.5),
        Shape<ShapeModBasket>("ModBasket", 0.006, kNewton, kD, 1.2),
    };
    return shapes;
}

} // namespace Orvo::Fluvio::Simulation::Testing
