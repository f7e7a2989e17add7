// The German profile family and the ellipses: full values from the constants, sMax from the tables.

#include "xsect/ShapeDrachen.h"
#include "xsect/ShapeEi.h"
#include "xsect/ShapeEllipse.h"
#include "xsect/ShapeHalbschale.h"
#include "xsect/ShapeHaube.h"
#include "xsect/ShapeKreis.h"
#include "xsect/ShapeMaul.h"
#include "xsect/ShapeParabel.h"
#include "xsect/ShapeRechteckSohleGeneigt.h"

#include <FluvioInterface/Exceptions.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace Orvo::Fluvio::Simulation {
namespace {

// The factors apply to a depth d: area times d squared, radius and width times d. smaxFactor is
// the ratio of the largest section factor to that of the full section.
struct FactorCase {
    const char* name;
    std::function<std::unique_ptr<XsectLookupFluvio>(double)> make;
    double area;
    double radius;
    double width;
    double smaxFactor;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FactorCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FactorCase& c, std::ostream* os) {
    *os << c.name;
}

// A constructor has no address to store in a std::function, hence the lambda. It fits any shape
// that derives from XsectLookupFluvio and is built from one double.
template <class S> std::function<std::unique_ptr<XsectLookupFluvio>(double)> Make() {
    return [](double d) { return std::make_unique<S>(d); };
}

class GermanFamily : public ::testing::TestWithParam<FactorCase> {};

// sMax comes from the committed tables and must meet the catalogue's factor.
TEST_P(GermanFamily, FullValuesAndLargestSectionFactor) {
    const FactorCase& c = GetParam();
    // The depth differs from 1 so that a wrong power of d shows up; at 1.0, d and d squared would
    // be equal. For the Parabel the area is 0.75164 * 6.25 = 4.69775.
    const double d = 2.5;
    const std::unique_ptr<XsectLookupFluvio> x = c.make(d);
    EXPECT_DOUBLE_EQ(x->yFull, d);
    EXPECT_DOUBLE_EQ(x->aFull, c.area * d * d);
    EXPECT_DOUBLE_EQ(x->rFull, c.radius * d);
    EXPECT_DOUBLE_EQ(x->wMax, c.width * d);
    EXPECT_DOUBLE_EQ(x->sFull, x->aFull * std::pow(x->rFull, 2.0 / 3.0));
    // The whole family places its largest section factor at 96 % of the full area, even the
    // Halbschale, whose factor is 1.0.
    EXPECT_DOUBLE_EQ(x->aMax, 0.96 * x->aFull);
    // The expected factors have four decimals and sMax is derived from tables, so this check needs
    // a tolerance, while the values above must agree to rounding.
    EXPECT_NEAR(x->sMax / x->sFull, c.smaxFactor, 2e-4);
}

// The last argument turns the name of each case into the test's name. GoogleTest accepts only
// letters and digits there, and each name may occur once.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GermanFamily,
    ::testing::Values(
        FactorCase{"MaulUSA", Make<ShapeMaulUSA>(), 0.9603562, 0.2727384, 6.0 / 5.0, 1.0728},
        FactorCase{"Halbschale", Make<ShapeHalbschale>(), std::numbers::pi / 2.0, 0.5, 2.0, 1.0},
        FactorCase{"KreisGestreckt", Make<ShapeKreisGestreckt>(), 0.66265, 0.22746, 2.0 / 2.5, 1.0665},
        FactorCase{"KreisUeberhoeht", Make<ShapeKreisUeberhoeht>(), 0.57129, 0.20691, 2.0 / 3.0, 1.0615},
        FactorCase{"EiUeberhoeht", Make<ShapeEiUeberhoeht>(), 0.44835, 0.1773, 2.0 / 3.5, 1.0554},
        FactorCase{"EiBreit", Make<ShapeEiBreit>(), 0.61144, 0.21742, 2.0 / 2.5, 1.0679},
        FactorCase{"EiGedrueckt", Make<ShapeEiGedrueckt>(), 0.77496, 0.24668, 1.0, 1.0896},
        FactorCase{"Drachen", Make<ShapeDrachen>(), 0.73018, 0.23836, 1.0, 1.0722},
        FactorCase{"Maul", Make<ShapeMaul>(), 1.05682, 0.28294, 2.0 / 1.5, 1.0776},
        FactorCase{"MaulUeberhoeht", Make<ShapeMaulUeberhoeht>(), 0.84445, 0.25579, 1.0, 1.0705},
        FactorCase{"MaulGedrueckt", Make<ShapeMaulGedrueckt>(), 1.23905, 0.29956, 2.0 / 1.25, 1.0832},
        FactorCase{"MaulGestreckt", Make<ShapeMaulGestreckt>(), 0.94352, 0.26893, 2.0 / 1.75, 1.0737},
        FactorCase{"MaulGestaucht", Make<ShapeMaulGestaucht>(), 1.60862, 0.32689, 2.0, 1.0987},
        FactorCase{"Haube", Make<ShapeHaube>(), 0.70229, 0.22983, 2.0 / 2.5, 1.0632},
        FactorCase{"Parabel", Make<ShapeParabel>(), 0.75164, 0.23925, 1.0, 1.0507},
        FactorCase{"R2zu1", Make<ShapeRechteckSohleGeneigt2zu1>(), 5.0 / 3.0, 0.30629, 2.0, 1.2701},
        FactorCase{"R1zu1", Make<ShapeRechteckSohleGeneigt1zu1>(), 0.91667, 0.24637, 1.0, 1.1667},
        FactorCase{"R1zu2", Make<ShapeRechteckSohleGeneigt1zu2>(), 0.47917, 0.16752, 0.5, 1.0833},
        FactorCase{"RH2B2zu1", Make<ShapeRechteckSohleGeneigtHoriz2B2zu1>(), 1.78667, 0.32174, 2.0, 1.2668},
        FactorCase{"RH2B1zu1", Make<ShapeRechteckSohleGeneigtHoriz2B1zu1>(), 0.94667, 0.25067, 1.0, 1.1649},
        FactorCase{"RH2B1zu2", Make<ShapeRechteckSohleGeneigtHoriz2B1zu2>(), 0.48667, 0.1685, 0.5, 1.0827},
        FactorCase{"RH4B2zu1", Make<ShapeRechteckSohleGeneigtHoriz4B2zu1>(), 1.88, 0.33187, 2.0, 1.2618},
        FactorCase{"RH4B1zu1", Make<ShapeRechteckSohleGeneigtHoriz4B1zu1>(), 0.97, 0.2531, 1.0, 1.1624},
        FactorCase{"RH4B1zu2", Make<ShapeRechteckSohleGeneigtHoriz4B1zu2>(), 0.4925, 0.16888, 0.5, 1.0819}),
    [](const ::testing::TestParamInfo<FactorCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ShapeHalbschale, IsOpenAndKeepsItsWidthAtTheTop) {
    const ShapeHalbschale h(1.0);
    EXPECT_TRUE(h.isOpen);
    // At full depth the width is still 2.0 * d, since the section has no crown where it would
    // close to zero.
    EXPECT_DOUBLE_EQ(h.GetWidth(1.0), 2.0);
    EXPECT_DOUBLE_EQ(h.GetWofY(0.0), 0.0);
}

TEST(ShapeEllipse, FullValuesFromRiseOrSpan) {
    const ShapeHorizEllipse h(1.0, 1.6);
    // The area factor 1.2692 multiplies the square of the shorter axis, here the rise of 1.0.
    // Taking the span of 1.6 would give about 3.25.
    EXPECT_DOUBLE_EQ(h.aFull, 1.2692);
    EXPECT_DOUBLE_EQ(h.wMax, 1.6);
    EXPECT_EQ(h.sMax, h.sFull);
    // The vertical ellipse has its rise first and its span second. Area and radius now come from
    // the span of 1.0, while yFull remains the rise.
    const ShapeVertEllipse v(1.6, 1.0);
    EXPECT_DOUBLE_EQ(v.yFull, 1.6);
    EXPECT_DOUBLE_EQ(v.aFull, 1.2692);
    EXPECT_DOUBLE_EQ(v.rFull, 0.3061);
    EXPECT_EQ(v.sMax, v.sFull);
}

TEST(ShapeEllipse, WithoutSpanCannotBeBuilt) {
    const std::wstring text = L"Die amerikanischen Profiltypen gemäß Katalog sind nicht implementiert.";
    try {
        ShapeHorizEllipse h(1.0, 0.0);
        FAIL() << "built without a span";
    } catch (const FluvioInterface::FluvioNotImplementedException& e) {
        EXPECT_EQ(e.Message(), text);
    }
    // For the vertical ellipse only the exception type is checked here, not its text.
    EXPECT_THROW(ShapeVertEllipse(1.0, 0.0), FluvioInterface::FluvioNotImplementedException);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
