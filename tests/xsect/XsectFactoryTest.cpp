// The shape factory: type numbers, unit conversion of the geometry values, special profiles, nearCircular.

#include "routing/FluvioSimulationImpl.h"
#include "xsect/Profile.h"
#include "xsect/ShapeBasketHandle.h"
#include "xsect/ShapeCatenary.h"
#include "xsect/ShapeCircular.h"
#include "xsect/ShapeCustom.h"
#include "xsect/ShapeDrachen.h"
#include "xsect/ShapeDummy.h"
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

#include <FluvioInterface/Exceptions.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <typeindex>

namespace Orvo::Fluvio::Simulation {
namespace {

// Sections hold their lengths in feet, so an input of 1.0 m is expected back as 1 / 0.3048, about
// 3.2808.
constexpr double kFeetPerMetre = 1.0 / 0.3048;

// A profile whose tables the test fills in by hand instead of computing them from a record.
class HandFilledProfile final : public Profile {
public:
    using Profile::Init;
    using Profile::Profile;
    // Declaring this overload would hide the other Init overloads of the base class, among them
    // the one taking a name that the tests call. The using declaration above keeps them visible.
    void Init(const FluvioInterface::ISonderprofil&) override {}
};

// GoogleTest builds a new fixture for each test, so unit system, options and registered profiles
// set on sim in one test do not reach the next.
class XsectFactory : public ::testing::Test {
protected:
    // The defaults let a test name just the type and the first value. The number is cast to the
    // enum unchecked, so numbers without a shape can be passed as well.
    std::unique_ptr<Xsect> Create(int32_t type, double g1, std::optional<double> g2 = 1.0,
                                  std::optional<double> g3 = 0.5, std::optional<double> g4 = 0.5,
                                  const std::wstring& profileName = L"") {
        return Xsect::Create(static_cast<FluvioInterface::EProfiltyp>(type), profileName, g1, g2, g3, g4,
                             sim);
    }
    // A section built from a special profile refers to a profile held by this object. The tests
    // keep their sections in local variables, which are destroyed before the fixture is.
    FluvioSimulationImpl sim;
};

// type_index is used because std::type_info cannot be copied, and the cases are held by value in a
// vector.
struct TypeCase {
    int32_t type;
    std::type_index shape;
};

TEST_F(XsectFactory, EveryTypeNumberBuildsItsShape) {
    // US units leave lengths as they are, so the input of 2.0 can be compared directly with yFull.
    sim.SetUnitUS();
    const std::vector<TypeCase> cases = {
        {1, typeid(ShapeCircular)},
        {2, typeid(ShapeRectangleClosed)},
        {3, typeid(ShapeEgg)},
        {4, typeid(ShapeMaulUSA)},
        {5, typeid(ShapeHalbschale)},
        {6, typeid(ShapeKreisGestreckt)},
        {7, typeid(ShapeKreisUeberhoeht)},
        {8, typeid(ShapeEiUeberhoeht)},
        {9, typeid(ShapeEiBreit)},
        {10, typeid(ShapeEiGedrueckt)},
        {11, typeid(ShapeDrachen)},
        {12, typeid(ShapeMaul)},
        {13, typeid(ShapeMaulUeberhoeht)},
        {14, typeid(ShapeMaulGedrueckt)},
        {15, typeid(ShapeMaulGestreckt)},
        {16, typeid(ShapeMaulGestaucht)},
        {17, typeid(ShapeHaube)},
        {18, typeid(ShapeParabel)},
        {19, typeid(ShapeRechteckSohleGeneigt2zu1)},
        {20, typeid(ShapeRechteckSohleGeneigt1zu1)},
        {21, typeid(ShapeRechteckSohleGeneigt1zu2)},
        {22, typeid(ShapeRechteckSohleGeneigtHoriz2B2zu1)},
        {23, typeid(ShapeRechteckSohleGeneigtHoriz2B1zu1)},
        {24, typeid(ShapeRechteckSohleGeneigtHoriz2B1zu2)},
        {25, typeid(ShapeRechteckSohleGeneigtHoriz4B2zu1)},
        {26, typeid(ShapeRechteckSohleGeneigtHoriz4B1zu1)},
        {27, typeid(ShapeRechteckSohleGeneigtHoriz4B1zu2)},
        {50, typeid(ShapeForceMain)},
        {51, typeid(ShapeFilledCircular)},
        {52, typeid(ShapeRectangleOpen)},
        {53, typeid(ShapeTriangular)},
        {54, typeid(ShapeHorizEllipse)},
        {55, typeid(ShapeVertEllipse)},
        {57, typeid(ShapeParabolic)},
        {58, typeid(ShapePowerFunc)},
        {59, typeid(ShapeRectTriang)},
        {60, typeid(ShapeRectRound)},
        {61, typeid(ShapeModBasket)},
        {62, typeid(ShapeHorseshoe)},
        {63, typeid(ShapeGothic)},
        {64, typeid(ShapeCatenary)},
        {65, typeid(ShapeSemiElliptical)},
        {66, typeid(ShapeBasketHandle)},
        {67, typeid(ShapeSemiCircular)},
        {900, typeid(ShapeTrapezoidal)},
    };
    for (const TypeCase& c : cases) {
        // The second value must not be zero here, because types 54 and 55 throw without a span.
        const std::unique_ptr<Xsect> x = Create(c.type, 2.0, 2.0, 0.5, 0.5);
        // typeid applied to a reference to a polymorphic object gives its dynamic type. The
        // comparison is therefore exact: a class derived from the expected shape would fail, where
        // a dynamic_cast would let it pass.
        const Xsect& ref = *x;
        EXPECT_EQ(std::type_index(typeid(ref)), c.shape) << "type " << c.type;
        EXPECT_DOUBLE_EQ(x->yFull, c.type == 51 ? 0.0 : 2.0) << "type " << c.type; // 51: filled to 2 ft
    }
}

TEST_F(XsectFactory, UnknownAndUnsupportedTypesGiveADummy) {
    // The numbers lie in the gaps and at the edges of the valid ones: 28, 40 and 49 between 27 and
    // 50, 56 between 55 and 57, 0 and -1 below the first, 70 after 69, and 899 and 902 around 900
    // and 901.
    for (int32_t type : {28, 40, 49, 56, 0, -1, 70, 500, 899, 902}) {
        const std::unique_ptr<Xsect> x = Create(type, 2.0);
        EXPECT_NE(dynamic_cast<ShapeDummy*>(x.get()), nullptr) << type;
        EXPECT_TRUE(x->isDummy);
        EXPECT_TRUE(x->isOpen);
        EXPECT_FALSE(x->nearCircular);
        // The full area is a fixed tiny value and does not depend on the depth of 2.0 passed in,
        // so it is compared exactly.
        EXPECT_EQ(x->aFull, 1e-6);
    }
}

TEST_F(XsectFactory, LengthsAreConvertedButRoughnessAndRawValuesAreNot) {
    sim.SetUnitSI();
    const std::unique_ptr<Xsect> pipe = Create(1, 1.0);
    EXPECT_DOUBLE_EQ(pipe->yFull, kFeetPerMetre);
    const std::unique_ptr<Xsect> rect = Create(59, 2.0, 1.0, 0.5);
    EXPECT_DOUBLE_EQ(rect->wMax, kFeetPerMetre);
    EXPECT_DOUBLE_EQ(static_cast<ShapeRectTriang&>(*rect).yTri, 0.5 * kFeetPerMetre);
    // The second value is the bottom width, a length, and becomes 2.0 / 0.3048. The third and
    // fourth are side slopes and keep their numbers: (1.5 + 0.5) / 2 = 1.0. Converted like
    // lengths, they would average about 3.28.
    const std::unique_ptr<Xsect> trap = Create(900, 1.0, 2.0, 1.5, 0.5);
    const auto& t = static_cast<ShapeTrapezoidal&>(*trap);
    EXPECT_DOUBLE_EQ(t.bottomWidth, 2.0 * kFeetPerMetre);
    EXPECT_DOUBLE_EQ(t.avgSlope, 1.0);
    // The third value of this type is an exponent without a unit, whereas the third value of type
    // 59 above is a length.
    const std::unique_ptr<Xsect> power = Create(58, 1.0, 2.0, 0.5);
    EXPECT_DOUBLE_EQ(static_cast<ShapePowerFunc&>(*power).exponent, 0.5);
    // The roughness of 0.1 is stored as 100.0, a factor of 1000, under both unit systems. Passing
    // it through the length conversion would make the SI result differ from the US one.
    for (bool si : {true, false}) {
        si ? sim.SetUnitSI() : sim.SetUnitUS();
        const std::unique_ptr<Xsect> main = Create(50, 1.0, 0.1);
        EXPECT_DOUBLE_EQ(static_cast<ShapeForceMain&>(*main).roughness, 100.0);
    }
}

TEST_F(XsectFactory, AbsentSecondAndThirdValuesAreZero) {
    sim.SetUnitUS();
    const std::unique_ptr<Xsect> rect = Create(59, 2.0, 1.0, std::nullopt, std::nullopt);
    EXPECT_EQ(static_cast<ShapeRectTriang&>(*rect).yTri, 0.0);
    const std::unique_ptr<Xsect> filled = Create(51, 2.0, std::nullopt);
    EXPECT_EQ(static_cast<ShapeFilledCircular&>(*filled).yBot, 0.0);
    // An absent span counts as zero, and the ellipse refuses a zero span with the same exception
    // as when 0.0 is given explicitly.
    EXPECT_THROW(Create(54, 2.0, std::nullopt), FluvioInterface::FluvioNotImplementedException);
}

TEST_F(XsectFactory, ForceMainTakesTheProjectLaw) {
    // The section carries the law in its own member, so the option has to be set before Create is
    // called.
    sim.options.forceMainEquation = ProjectOptions::ForceMainType::DarcyWeisbach;
    const std::unique_ptr<Xsect> main = Create(50, 1.0, 0.001);
    EXPECT_EQ(static_cast<ShapeForceMain&>(*main).forceMainLaw, ShapeForceMain::DarcyWeisbach);
}

// The ratio is the full area over that of a circle of the same depth. For the rectangle of depth 1
// and width 3 it is 3 / 0.7854 = 3.82, and for the square 1 / 0.7854 = 1.27. The cases place the
// upper limit between 1.27 and 2.05 and the lower one below 0.65.
TEST_F(XsectFactory, NearCircularByFullAreaAgainstTheCircle) {
    sim.SetUnitUS();
    EXPECT_TRUE(Create(1, 1.3)->nearCircular);
    EXPECT_FALSE(Create(2, 1.0, 3.0)->nearCircular); // ratio 3.82
    EXPECT_TRUE(Create(2, 1.0, 1.0)->nearCircular);  // ratio 1.27
    EXPECT_TRUE(Create(3, 1.0)->nearCircular);       // egg 0.65
    EXPECT_FALSE(Create(16, 1.0)->nearCircular);     // compressed mouth 2.05
}

TEST_F(XsectFactory, EllipseWithoutSpanThrowsTheCatalogueMessage) {
    for (int32_t type : {54, 55}) {
        // The text of the exception is checked too, which EXPECT_THROW alone cannot do. FAIL
        // returns from the test at once, so after a missing exception the second type is not
        // tried.
        try {
            Create(type, 1.0, 0.0);
            FAIL() << type;
        } catch (const FluvioInterface::FluvioNotImplementedException& e) {
            EXPECT_EQ(e.Message(), L"Die amerikanischen Profiltypen gemäß Katalog sind nicht implementiert.");
        }
    }
}

TEST_F(XsectFactory, SpecialProfileTypesUseTheNamedProfileOrACircle) {
    sim.SetUnitUS();
    auto* profile = new HandFilledProfile(sim); // owned by the registry
    // This name is the key by which Create finds the profile.
    profile->Init(L"P1");
    // The values describe the profile at a depth of 1, and pointCount equals the length of each
    // table below.
    profile->pointCount = 2;
    profile->aFull = 1.0;
    profile->rFull = 0.25;
    profile->wMax = 1.0;
    profile->sMax = 0.5;
    profile->aMax = 0.9;
    profile->aTable = {0.0, 1.0};
    profile->rTable = {0.0, 1.0};
    profile->wTable = {1.0, 1.0};
    // At depth 2 the unit values scale by their dimension: area 1.0 * 2 * 2 = 4, radius 0.25 * 2 =
    // 0.5, width 1.0 * 2 = 2, and the section factor by 4 * 2^(2/3).
    for (int32_t type : {68, 69, 901}) {
        const std::unique_ptr<Xsect> x = Create(type, 2.0, 1.0, 1.0, 1.0, L"P1");
        const auto* custom = dynamic_cast<ShapeCustom*>(x.get());
        ASSERT_NE(custom, nullptr) << type;
        // Comparing addresses shows that the section refers to the registered profile itself and
        // not to a copy.
        EXPECT_EQ(&custom->profile, profile);
        EXPECT_DOUBLE_EQ(x->yFull, 2.0);
        EXPECT_DOUBLE_EQ(x->aFull, 4.0);
        EXPECT_DOUBLE_EQ(x->rFull, 0.5);
        EXPECT_DOUBLE_EQ(x->wMax, 2.0);
        EXPECT_DOUBLE_EQ(x->sMax, 0.5 * 4.0 * std::pow(2.0, 2.0 / 3.0));
        EXPECT_DOUBLE_EQ(x->aMax, 3.6);
        // Depth 1.0 is half of 2.0, the area table gives 0.5 there, and 0.5 * 4.0 = 2.0.
        EXPECT_DOUBLE_EQ(x->GetAofY(1.0), 2.0);
        // Names are matched with their case, so "p1" does not find "P1", and a circle of the given
        // depth takes its place.
        const std::unique_ptr<Xsect> unknown = Create(type, 2.0, 1.0, 1.0, 1.0, L"p1");
        const Xsect& ref = *unknown;
        EXPECT_EQ(std::type_index(typeid(ref)), std::type_index(typeid(ShapeCircular))) << type;
        EXPECT_DOUBLE_EQ(unknown->yFull, 2.0);
    }
}

TEST_F(XsectFactory, IrregularProfileKeepsItsAbsoluteValues) {
    auto* profile = new HandFilledProfile(sim);
    profile->Init(L"Gerinne");
    profile->isIrregular = true;
    profile->isOpen = true;
    // An irregular profile brings its own depth and is not scaled, so the 7.0 passed to Create
    // below must leave no trace in the section.
    profile->pointCount = 3;
    profile->yFull = 1.0;
    profile->aFull = 1.0;
    profile->rFull = 0.35213;
    profile->wMax = 2.0;
    profile->sMax = 0.4985;
    profile->aMax = 1.0;
    profile->aTable = {0.0, 0.25, 1.0};
    profile->rTable = {0.0, 0.5, 1.0};
    profile->wTable = {0.5, 0.5, 1.0};
    const std::unique_ptr<Xsect> x = Create(901, 7.0, std::nullopt, std::nullopt, std::nullopt, L"Gerinne");
    EXPECT_DOUBLE_EQ(x->yFull, 1.0);
    EXPECT_DOUBLE_EQ(x->wMax, 2.0);
    // With a full area of 1.0 the full section factor is the radius to the power 2/3, about
    // 0.4987. The given sMax of 0.4985 is kept beside it unchanged.
    EXPECT_DOUBLE_EQ(x->sFull, std::pow(0.35213, 2.0 / 3.0));
    EXPECT_DOUBLE_EQ(x->sMax, 0.4985);
    EXPECT_TRUE(x->isOpen);
    EXPECT_TRUE(x->isIrregular);
    // Half depth meets the middle entry of the width table: 0.5 * wMax = 0.5 * 2.0 = 1.0.
    EXPECT_DOUBLE_EQ(x->GetWofY(0.5), 1.0);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
