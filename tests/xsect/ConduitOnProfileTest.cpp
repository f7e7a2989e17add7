// Pipes and channels on special profiles through the facade: normal depth from the profile's own geometry,
// runs in every routing model, roughness from the transect, the result record, and the messages for
// missing or unusable profiles.

#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IOffenesSonderprofilZusatz.h>
#include <FluvioInterface/ISonderprofil.h>
#include <FluvioInterface/ISonderprofilDTO.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

namespace {

namespace FI = FluvioInterface;

// Manning's factor of the engine (1.486 in feet) in SI units.
const double kManningSI = 1.486 / std::cbrt(1.0 / 0.3048);
// The transect tables take the radius back from the conveyance with 1.49 instead of 1.486.
const double kRadiusShrink = std::pow(1.486 / 1.49, 1.5);
constexpr double kRoughness = 0.015;
constexpr double kLength = 200.0;
constexpr double kUpInvert = 100.0;
constexpr double kDownInvert = 99.8;
const double kSlope = FluvioTest::PipeSlope(kLength, kUpInvert, kDownInvert);

// An open profile 2 wide per unit of height, drawn as eleven rows: an open rectangle.
FI::Sonderprofil OpenRectangleRows() {
    FI::Sonderprofil p;
    p.Name = L"Rechteckgerinne";
    for (int i = 0; i <= 10; ++i)
        p.Tabelle.push_back({i / 10.0, 2.0});
    p.Profilhoehe = 1.0;
    p.Profilbreite = 2.0;
    p.Geschlossen = false;
    return p;
}

// A surveyed channel 2 m wide and 1 m deep; its four points give entries at depths 0, 1/3, 2/3 and 1 m.
FI::OffenesSonderprofil RectangularTransect(std::optional<double> n = kRoughness) {
    FI::OffenesSonderprofil p;
    p.Name = L"Gerinne";
    p.Tabelle = {{0, 1}, {0, 0}, {2, 0}, {2, 1}};
    p.NKanal = n;
    return p;
}

std::shared_ptr<FI::IRohrDTO> AddChannel(NetworkFixture& net, const std::wstring& profile,
                                         double roughness = kRoughness,
                                         FI::EProfiltyp type = FI::EProfiltyp::Sonderprofil) {
    FI::Rohr r;
    r.Name = L"R1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"A";
    r.Profiltyp = type;
    r.Sonderprofilbezeichnung = profile;
    r.Geometrie1 = 1.0;
    r.Laenge = kLength;
    r.Rauigkeitsbeiwert = roughness;
    r.SohlhoeheOben = kUpInvert;
    r.SohlhoeheUnten = kDownInvert;
    return net.sim.Add(FI::RohrRecord(r));
}

enum class Kind { Regular, Transect };

struct Case {
    Kind kind;
    FI::ERoutingModell model;
    bool zebev;
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    const std::string kind = info.param.kind == Kind::Regular ? "Regular" : "Transect";
    if (info.param.zebev)
        return kind + "Zebev";
    return kind + (info.param.model == FI::ERoutingModell::Stationaer ? "Steady" : "DynamicWave");
}

class ChannelOnProfile : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        manhole = net.AddManhole(L"S1", kUpInvert, 3.0);
        net.AddOutfall(L"A", kDownInvert);
        if (GetParam().kind == Kind::Regular) {
            (void)net.sim.Add(FI::SonderprofilRecord(OpenRectangleRows()));
            // Normal depth 0.5 m: area 1 m2, perimeter 3 m.
            yNormal = 0.5;
            flow = kManningSI / kRoughness * 1.0 * std::pow(1.0 / 3.0, 2.0 / 3.0) * std::sqrt(kSlope);
            channel = AddChannel(net, L"Rechteckgerinne");
        } else {
            (void)net.sim.Add(FI::OffenesSonderprofilRecord(RectangularTransect()));
            // Normal depth 2/3 m: area 4/3 m2, perimeter 10/3 m, the radius as the tables give it.
            yNormal = 2.0 / 3.0;
            flow = kManningSI / kRoughness * (4.0 / 3.0) * std::pow(0.4 * kRadiusShrink, 2.0 / 3.0) *
                   std::sqrt(kSlope);
            // The transect brings its own roughness; the record's value is not used.
            channel = AddChannel(net, L"Gerinne", 0.0);
        }
        net.AddInflow(manhole, Hydrograph::Block(0.0, kDuration + 60.0, flow));
        net.Init(GetParam().model, kDuration, 5.0);
        if (GetParam().zebev)
            net.SelectZebev();
    }

    static constexpr double kDuration = 3600.0;
    NetworkFixture net;
    std::shared_ptr<FI::ISchachtDTO> manhole;
    std::shared_ptr<FI::IRohrDTO> channel;
    double yNormal = 0.0;
    double flow = 0.0;
};

TEST_P(ChannelOnProfile, CarriesTheFlowAtTheHandNormalDepth) {
    EXPECT_EQ(net.sim.Error()->Number(), 0) << "the network raises no message";
    net.Run();
    EXPECT_EQ(net.sim.Error()->Number(), 0);
    EXPECT_NEAR(channel->Durchfluss(), flow, 1e-3 * flow);
    if (GetParam().model == FI::ERoutingModell::Stationaer) {
        // The tree models route each step at the normal depth of the profile's own tables.
        EXPECT_NEAR(channel->Wasserstand(), yNormal, 1e-3 * yNormal);
        const auto balance = net.sim.Bilanz();
        EXPECT_NEAR(balance->Gesamtabflussvolumen(), balance->ExternerZufluss(),
                    1e-9 * balance->ExternerZufluss());
    } else {
        // The dynamic wave drops towards the free outfall: the mean depth lies below the normal depth and
        // above the critical depth of the rectangle.
        const double yCritical = std::cbrt(std::pow(flow / 2.0, 2) / 9.81);
        EXPECT_LT(channel->Wasserstand(), yNormal);
        EXPECT_GT(channel->Wasserstand(), yCritical);
        EXPECT_NEAR(manhole->Wasserstand() - kUpInvert, yNormal, 0.05 * yNormal)
            << "the upstream end of the long channel runs at normal depth";
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ChannelOnProfile,
                         testing::Values(Case{Kind::Regular, FI::ERoutingModell::Stationaer, false},
                                         Case{Kind::Regular, FI::ERoutingModell::Stationaer, true},
                                         Case{Kind::Regular, FI::ERoutingModell::DynamischeWelle, false},
                                         Case{Kind::Transect, FI::ERoutingModell::Stationaer, false},
                                         Case{Kind::Transect, FI::ERoutingModell::Stationaer, true},
                                         Case{Kind::Transect, FI::ERoutingModell::DynamischeWelle, false}),
                         CaseName);

TEST(SpecialProfileConduit, CircleWidthTableGivesTheCirclesFullFlow) {
    NetworkFixture net;
    FI::Sonderprofil p;
    p.Name = L"Kreis";
    constexpr int kRows = 51;
    for (int i = 0; i < kRows; ++i) {
        const double h = static_cast<double>(i) / (kRows - 1);
        p.Tabelle.push_back({h, 2.0 * std::sqrt(std::max(h * (1.0 - h), 0.0))});
    }
    p.Profilhoehe = 1.0;
    p.Geschlossen = true;
    const auto profile = net.sim.Add(FI::SonderprofilRecord(p));
    net.AddManhole(L"S1", kUpInvert, 3.0);
    net.AddOutfall(L"A", kDownInvert);
    const double diameter = 0.8;
    FI::Rohr r;
    r.Name = L"R1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"A";
    r.Profiltyp = FI::EProfiltyp::Sonderprofil;
    r.Sonderprofilbezeichnung = L"Kreis";
    r.Geometrie1 = diameter;
    r.Laenge = kLength;
    r.Rauigkeitsbeiwert = kRoughness;
    r.SohlhoeheOben = kUpInvert;
    r.SohlhoeheUnten = kDownInvert;
    const auto pipe = net.sim.Add(FI::RohrRecord(r));
    net.Init(FI::ERoutingModell::DynamischeWelle, 60.0, 5.0);
    net.sim.Validate();
    EXPECT_EQ(net.sim.Error()->Number(), 0);

    const double area = std::numbers::pi / 4.0 * diameter * diameter;
    const double fullFlow =
        kManningSI / kRoughness * area * std::pow(diameter / 4.0, 2.0 / 3.0) * std::sqrt(kSlope);
    // Fifty steps of height draw the circle to within a few parts in a thousand.
    EXPECT_NEAR(pipe->FlaecheVollfuellung(), area, 3e-3 * area);
    EXPECT_NEAR(pipe->HydraulischerRadius(), diameter / 4.0, 3e-3 * diameter / 4.0);
    EXPECT_NEAR(pipe->DurchflussVollfuellung(), fullFlow, 5e-3 * fullFlow);
    EXPECT_DOUBLE_EQ(pipe->HoeheVollfuellung(), diameter);
    // The profile's own record answers for its height of 1 m, widths clamped below the closed crown.
    EXPECT_DOUBLE_EQ(profile->GetyFull(), 1.0);
    EXPECT_NEAR(profile->GetArea(2.0), std::numbers::pi / 4.0, 3e-3);
    EXPECT_NEAR(profile->GetWidth(1.0), profile->GetWidth(0.96), 1e-12);
    EXPECT_NEAR(profile->GetWidth(0.5), 1.0, 1e-9);
}

TEST(SpecialProfileConduit, TransectWithoutRoughnessGivesTheDefaultChannelRoughness) {
    NetworkFixture net;
    const auto profile = net.sim.Add(FI::OffenesSonderprofilRecord(RectangularTransect(std::nullopt)));
    net.AddManhole(L"S1", kUpInvert, 3.0);
    net.AddOutfall(L"A", kDownInvert);
    // A Prandtl-Colebrook roughness on the record is replaced by the transect's Manning value.
    FI::Rohr r;
    r.Name = L"R1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"A";
    r.Profiltyp = FI::EProfiltyp::Sonderprofil901;
    r.Sonderprofilbezeichnung = L"Gerinne";
    r.Geometrie1 = 5.0;
    r.Laenge = kLength;
    r.Rauigkeitsbeiwert = 1.5;
    r.Rauigkeitsansatz = true;
    r.SohlhoeheOben = kUpInvert;
    r.SohlhoeheUnten = kDownInvert;
    const auto pipe = net.sim.Add(FI::RohrRecord(r));
    net.Init(FI::ERoutingModell::DynamischeWelle, 60.0, 5.0);
    net.sim.Validate();
    EXPECT_EQ(net.sim.Error()->Number(), 0);
    // Full: area 2 m2, perimeter 4 m.
    const double fullFlow =
        kManningSI / 0.033 * 2.0 * std::pow(0.5 * kRadiusShrink, 2.0 / 3.0) * std::sqrt(kSlope);
    EXPECT_NEAR(pipe->DurchflussVollfuellung(), fullFlow, 1e-9 * fullFlow);
    EXPECT_DOUBLE_EQ(pipe->HoeheVollfuellung(), 1.0) << "the transect's depth, not Geometrie1";
    EXPECT_DOUBLE_EQ(profile->GetyFull(), 1.0);
    EXPECT_DOUBLE_EQ(profile->GetwMax(), 2.0);
    EXPECT_NEAR(profile->GetArea(2.0 / 3.0), 4.0 / 3.0, 1e-12);
    net.sim.Close();
    EXPECT_THROW((void)profile->GetyFull(), FI::FluvioInvalidOperationException)
        << "the record must not reach into a closed engine";
}

// Manning conveyance of one sub-section in SI units.
double Conveyance(double n, double area, double perimeter) {
    return kManningSI / n * area * std::pow(area / perimeter, 2.0 / 3.0);
}

TEST(SpecialProfileConduit, DoubleTrapezoidOptionHandedOverAfterTheProfileShapesTheFullFlow) {
    // Overbanks 10 m wide at 1 m beside a main channel with 1 : 1 banks and a bottom 2 m wide, walls up to 2
    // m; the option is handed over with the parameter sets, after the profile was added.
    const double r2 = std::sqrt(2.0);
    const double overbanks = Conveyance(0.05, 10.0, 11.0) + Conveyance(0.06, 10.0, 11.0);
    struct Option {
        bool doubleTrapezoid;
        double mainPerimeter; // the water columns above the bank points divide the channel from the overbanks
    };
    for (const Option& o : {Option{false, 4.0 + 2.0 * r2}, Option{true, 2.0 + 2.0 * r2}}) {
        SCOPED_TRACE(o.doubleTrapezoid);
        NetworkFixture net;
        FI::OffenesSonderprofil p;
        p.Name = L"Aue";
        p.Tabelle = {{0, 2}, {0, 1}, {10, 1}, {11, 0}, {13, 0}, {14, 1}, {24, 1}, {24, 2}};
        p.NKanal = 0.03;
        p.NLinks = 0.05;
        p.NRechts = 0.06;
        p.UebergangLinks = 10.0;
        p.UebergangRechts = 14.0;
        (void)net.sim.Add(FI::OffenesSonderprofilRecord(p));
        net.AddManhole(L"S1", kUpInvert, 3.0);
        net.AddOutfall(L"A", kDownInvert);
        const auto channel = AddChannel(net, L"Aue", 0.0);
        FI::ParametersatzFluvio options;
        options.AnsatzDoppeltrapezKlassisch = o.doubleTrapezoid;
        net.Init(FI::ERoutingModell::DynamischeWelle, 60.0, 5.0, options);
        net.sim.Validate();
        EXPECT_EQ(net.sim.Error()->Number(), 0);
        const double conveyance = overbanks + Conveyance(0.03, 7.0, o.mainPerimeter);
        const double fullFlow = 1.486 / 1.49 * conveyance * std::sqrt(kSlope);
        EXPECT_NEAR(channel->DurchflussVollfuellung(), fullFlow, 1e-9 * fullFlow);
        EXPECT_NEAR(channel->FlaecheVollfuellung(), 27.0, 1e-9);
    }
}

TEST(SpecialProfileConduit, MissingOrUnusableProfileIsReportedAndRefusesTheRun) {
    struct Fault {
        const char* what;
        bool addBrokenProfile;
        int32_t message;
    };
    for (const Fault& f : {Fault{"missing", false, 170}, Fault{"unusable", true, 171}}) {
        SCOPED_TRACE(f.what);
        NetworkFixture net;
        std::shared_ptr<FI::ISonderprofilDTO> profile;
        if (f.addBrokenProfile) {
            FI::Sonderprofil broken;
            broken.Name = L"Alt";
            broken.Tabelle = {{0, 1}, {0.6, 1}, {0.4, 1}};
            broken.Profilhoehe = 1.0;
            profile = net.sim.Add(FI::SonderprofilRecord(broken));
            EXPECT_EQ(net.sim.Error()->Number(), 129);
        }
        net.AddManhole(L"S1", kUpInvert, 3.0);
        net.AddOutfall(L"A", kDownInvert);
        (void)AddChannel(net, L"Alt");
        const auto error = net.sim.Error();
        EXPECT_EQ(error->Number(), f.message);
        EXPECT_NE(error->Message().find(L"R1"), std::wstring::npos);
        EXPECT_NE(error->Message().find(L"Alt"), std::wstring::npos);
        if (profile) {
            EXPECT_EQ(profile->GetyFull(), 0.0) << "an unusable profile has no section";
            EXPECT_EQ(profile->GetArea(0.5), 0.0);
        }
        net.Init(FI::ERoutingModell::DynamischeWelle, 60.0, 5.0);
        net.Run();
        EXPECT_EQ(net.steps, 0);
        EXPECT_EQ(net.sim.Error()->Number(), 122);
    }
}

} // namespace
