// Irregular special profiles: surveyed transects with main channel and overbanks, their tables, full
// values and sub-section conveyance worked out by hand, and the refusal of unusable transects.

#include "xsect/IrregularProfile.h"
#include "routing/FluvioSimulationImpl.h"
#include "xsect/ShapeCustom.h"
#include "xsect/ShapeRectangleOpen.h"

#include <FluvioInterface/IOffenesSonderprofilZusatz.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Simulation {
namespace {

using FluvioInterface::OffenesSonderprofil;
using FluvioInterface::Table;

constexpr double kPhi = 1.486;
// The tables take the radius back from the conveyance with 1.49 instead of 1.486.
const double kRadiusShrink = std::pow(kPhi / 1.49, 1.5);

class IrregularProfileTest : public ::testing::Test {
protected:
    IrregularProfileTest() { sim.SetUnitUS(); }

    IrregularProfile& Add(OffenesSonderprofil values) {
        auto* profile = new IrregularProfile(sim); // owned by the registry
        profile->Init(FluvioInterface::OffenesSonderprofilRecord(std::move(values)));
        return *profile;
    }

    IrregularProfile& Add(const Table& points, const std::wstring& name = L"G") {
        OffenesSonderprofil values;
        values.Name = name;
        values.Tabelle = points;
        return Add(values);
    }

    FluvioSimulationImpl sim;
};

void ExpectTables(const Profile& p, const std::vector<double>& a, const std::vector<double>& r,
                  const std::vector<double>& w) {
    ASSERT_EQ(p.aTable.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(p.aTable[i], a[i], 1e-12) << i;
        EXPECT_NEAR(p.rTable[i], r[i], 1e-12) << i;
        EXPECT_NEAR(p.wTable[i], w[i], 1e-12) << i;
    }
}

TEST_F(IrregularProfileTest, VTransectGivesTheHandTables) {
    const IrregularProfile& p = Add({{0, 1}, {1, 0}, {2, 1}});
    ASSERT_TRUE(p.IsUsable());
    EXPECT_EQ(sim.lastNumber, 0);
    EXPECT_DOUBLE_EQ(p.yFull, 1.0);
    EXPECT_DOUBLE_EQ(p.aFull, 1.0);
    EXPECT_DOUBLE_EQ(p.wMax, 2.0);
    EXPECT_NEAR(p.rFull, 1.0 / std::sqrt(8.0) * kRadiusShrink, 1e-12);
    EXPECT_NEAR(p.rFull, 0.35213, 1e-5);
    ExpectTables(p, {0, 0.25, 1}, {0, 0.5, 1}, {0.5, 0.5, 1});
    EXPECT_DOUBLE_EQ(p.channelRoughness, IrregularProfile::kDefaultRoughness);
    // The section keeps the absolute values and is open.
    ASSERT_NE(p.xsect, nullptr);
    EXPECT_TRUE(p.xsect->isIrregular);
    EXPECT_TRUE(p.xsect->isOpen);
    EXPECT_DOUBLE_EQ(p.xsect->yFull, 1.0);
    EXPECT_DOUBLE_EQ(p.xsect->GetAofY(0.5), 0.25);
}

TEST_F(IrregularProfileTest, RectangularTransectIsTheOpenRectangle) {
    // Four points survey a channel 2 wide and 1 deep; entries lie at depths 0, 1/3, 2/3 and 1.
    OffenesSonderprofil values;
    values.Name = L"Rechteck";
    values.Tabelle = {{0, 11}, {0, 10}, {2, 10}, {2, 11}};
    values.NKanal = 0.02;
    const IrregularProfile& p = Add(values);
    ASSERT_TRUE(p.IsUsable());
    ASSERT_NE(p.xsect, nullptr);
    const ShapeRectangleOpen rectangle(1.0, 2.0);
    const Xsect& x = *p.xsect;
    EXPECT_DOUBLE_EQ(x.yFull, rectangle.yFull);
    EXPECT_DOUBLE_EQ(x.aFull, rectangle.aFull);
    EXPECT_DOUBLE_EQ(x.wMax, rectangle.wMax);
    EXPECT_NEAR(x.rFull, rectangle.rFull * kRadiusShrink, 1e-12);
    for (const double y : {1.0 / 3.0, 2.0 / 3.0}) {
        EXPECT_NEAR(x.GetAofY(y), rectangle.GetAofY(y), 1e-12) << y;
        EXPECT_NEAR(x.GetWofY(y), rectangle.GetWofY(y), 1e-12) << y;
        EXPECT_NEAR(x.GetRofY(y), rectangle.GetRofY(y) * kRadiusShrink, 1e-12) << y;
    }
    EXPECT_DOUBLE_EQ(p.channelRoughness, 0.02);
}

// Manning conveyance of one sub-section.
double Conveyance(double n, double area, double perimeter) {
    return kPhi / n * area * std::pow(area / perimeter, 2.0 / 3.0);
}

struct CompoundCase {
    const char* what;
    bool doubleTrapezoid;
    std::size_t entry; // table entry; the transect has 8 points, so entry i lies at depth 2 i / 7
    double conveyance;
    double area;
};

TEST_F(IrregularProfileTest, CompoundChannelSumsTheConveyanceOfItsSubSections) {
    // Overbanks 10 wide at height 1 beside a main channel with 1 : 1 banks, bottom 2 wide at height 0;
    // walls at both ends reach height 2. Banks at stations 10 and 14.
    const double nLeft = 0.05, nChannel = 0.03, nRight = 0.06;
    const double r2 = std::sqrt(2.0);
    const double overbank = Conveyance(nLeft, 10.0, 11.0) + Conveyance(nRight, 10.0, 11.0);
    const double y = 6.0 / 7.0; // entry 3: water in the main channel only
    const std::vector<CompoundCase> cases = {
        // Full: overbanks with floor and end wall; the channel's perimeter includes the water column above
        // each bank point, which divides it from the overbanks.
        {"full, divided channel", false, 7, overbank + Conveyance(nChannel, 7.0, 4.0 + 2.0 * r2), 27.0},
        {"full, double trapezoid", true, 7, overbank + Conveyance(nChannel, 7.0, 2.0 + 2.0 * r2), 27.0},
        {"main channel only", false, 3, Conveyance(nChannel, (2.0 + y) * y, 2.0 + 2.0 * r2 * y),
         (2.0 + y) * y},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.options.doubleTrapezoid = c.doubleTrapezoid;
        OffenesSonderprofil values;
        values.Name = c.doubleTrapezoid ? L"D" : L"C";
        values.Tabelle = {{0, 2}, {0, 1}, {10, 1}, {11, 0}, {13, 0}, {14, 1}, {24, 1}, {24, 2}};
        values.NKanal = nChannel;
        values.NLinks = nLeft;
        values.NRechts = nRight;
        values.UebergangLinks = 10.0;
        values.UebergangRechts = 14.0;
        const IrregularProfile& p = Add(values);
        ASSERT_TRUE(p.IsUsable());
        const double area = p.aTable[c.entry] * p.aFull;
        const double radius = p.rTable[c.entry] * p.rFull;
        EXPECT_NEAR(area, c.area, 1e-12);
        // The table's radius gives the total conveyance with the channel roughness.
        const double conveyance = 1.49 / nChannel * area * std::pow(radius, 2.0 / 3.0);
        EXPECT_NEAR(conveyance, c.conveyance, 1e-9 * c.conveyance);
    }
}

TEST_F(IrregularProfileTest, BanksAndRoughnessAreConvertedAndDefaulted) {
    sim.SetUnitSI();
    OffenesSonderprofil values;
    values.Name = L"SI";
    values.Tabelle = {{0, 1}, {1, 0}, {2, 1}};
    values.UebergangLinks = 0.5;
    values.NRechts = 0.05;
    const IrregularProfile& p = Add(values);
    ASSERT_TRUE(p.IsUsable());
    const double ftPerM = 1.0 / 0.3048;
    EXPECT_NEAR(p.yFull, ftPerM, 1e-12);
    EXPECT_NEAR(p.aFull, ftPerM * ftPerM, 1e-12);
    EXPECT_NEAR(p.leftBank, 0.5 * ftPerM, 1e-12);
    // An absent right bank is the end of the transect; absent roughness values are the channel's.
    EXPECT_NEAR(p.rightBank, 2.0 * ftPerM, 1e-12);
    EXPECT_DOUBLE_EQ(p.nChannel, IrregularProfile::kDefaultRoughness);
    EXPECT_DOUBLE_EQ(p.nLeft, IrregularProfile::kDefaultRoughness);
    EXPECT_DOUBLE_EQ(p.nRight, 0.05);
}

struct BadTransect {
    const char* what;
    Table points;
    MessageId message;
};

TEST_F(IrregularProfileTest, UnusableTransectsGetTheirMessageAndNoSection) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<BadTransect> cases = {
        {"no point", {}, MessageId::SpecialProfileInvalid},
        {"a single point", {{0, 1}}, MessageId::SpecialProfileInvalid},
        {"stations out of order", {{0, 1}, {2, 0}, {1, 1}}, MessageId::SpecialProfileInvalid},
        {"a level transect holds no water", {{0, 1}, {1, 1}, {2, 1}}, MessageId::SpecialProfileInvalid},
        {"an elevation that is no number", {{0, 1}, {1, nan}, {2, 1}}, MessageId::ValueNotFinite},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.lastNumber = 0;
        const IrregularProfile& p = Add(c.points, L"B" + std::to_wstring(++i));
        EXPECT_EQ(sim.lastNumber, static_cast<int32_t>(c.message));
        EXPECT_EQ(sim.lastLevel, ErrorLevel::Fatal);
        EXPECT_FALSE(p.IsUsable());
        EXPECT_EQ(p.xsect, nullptr);
        EXPECT_EQ(p.aFull, 0.0);
    }
    OffenesSonderprofil values;
    values.Name = L"N";
    values.Tabelle = {{0, 1}, {1, 0}, {2, 1}};
    values.NLinks = 0.0;
    const IrregularProfile& rough = Add(values);
    EXPECT_EQ(sim.lastNumber, static_cast<int32_t>(MessageId::ValueNotPositive));
    EXPECT_FALSE(rough.IsUsable());
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
