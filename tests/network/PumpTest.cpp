// Pump curves read as steps (with the falling curve) and continuously, the ideal and the setting pump,
// switching by level, and the records a pump refuses.

#include "network/Pump.h"
#include "network/ElementFixture.h"
#include "network/Storage.h"

#include <FluvioInterface/IPumpe.h>
#include <FluvioInterface/ISpeicherschacht.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace Orvo::Fluvio::Simulation;
using namespace Orvo::Fluvio::Simulation::Testing;
using FluvioInterface::EPumpentyp;
using FluvioInterface::Pumpe;

// A wet well W (invert 10 ft) pumping into a manhole H (invert 20 ft); a control manhole C (invert 5 ft).
class PumpTest : public ElementFixture {
protected:
    PumpTest() {
        FluvioInterface::Speicherschacht s;
        s.Name = L"W";
        s.Sohlhoehe = 10.0;
        s.HoeheVollfuellung = 20.0;
        s.Typ = FluvioInterface::ESpeicherschacht::Funktional;
        s.Exponent = 0.0;
        s.Koeffizient = 0.0;
        s.Konstante = 50.0;
        well = new Storage(engine);
        well->Init(FluvioInterface::SpeicherschachtRecord(s));
        high = &AddJunction(L"H", 20.0);
        control = &AddJunction(L"C", 5.0);
    }

    static Pumpe Record(EPumpentyp type, FluvioInterface::Table curve) {
        Pumpe p;
        p.Name = L"P";
        p.SchachtOben = L"W";
        p.SchachtUnten = L"H";
        p.Typ = type;
        p.Anfangsstatus = true;
        p.Tabelle = std::move(curve);
        return p;
    }

    Pump& Add(Pumpe p) {
        auto* pump = new Pump(engine);
        pump->Init(FluvioInterface::PumpeRecord(std::move(p)));
        pump->Validate();
        pump->InitState();
        return *pump;
    }

    Storage* well = nullptr;
    Node* high = nullptr;
    Node* control = nullptr;
};

// Rows (11, 5), (12, 8), (13, 12) as levels over the invert 10 hold their steps up to the next row: depths
// below 2 give 5, from 2 below 3 give 8, from 3 on 12, also beyond the last step.
TEST_F(PumpTest, AStepCurveHoldsEachFlowUpToTheNextRow) {
    Pump& pump = Add(Record(EPumpentyp::WasserstandStufen, {{11.0, 5.0}, {12.0, 8.0}, {13.0, 12.0}}));
    EXPECT_EQ(pump.qFull, 12.0);
    const struct {
        double depth;
        double flow;
        int32_t row;
    } cases[] = {{0.5, 5.0, 0},  {1.99, 5.0, 0}, {2.0, 8.0, 1}, {2.99, 8.0, 1},
                 {3.0, 12.0, 2}, {4.0, 12.0, 2}, {9.0, 12.0, 2}};
    for (const auto& c : cases) {
        well->newDepth = c.depth;
        EXPECT_EQ(pump.GetInflow(), c.flow) << c.depth;
        EXPECT_EQ(pump.stepIndex, c.row) << c.depth;
    }
}

// A stored volume as x: the same steps by volume.
TEST_F(PumpTest, AVolumeStepCurveReadsTheUpstreamVolume) {
    Pump& pump = Add(Record(EPumpentyp::VolumenStufen, {{0.0, 1.0}, {100.0, 3.0}}));
    well->newVolume = 99.0;
    EXPECT_EQ(pump.GetInflow(), 1.0);
    well->newVolume = 100.0;
    EXPECT_EQ(pump.GetInflow(), 3.0);
}

// Falling levels read the falling curve; a rising or steady level the normal one.
TEST_F(PumpTest, FallingLevelsReadTheFallingCurve) {
    auto record = Record(EPumpentyp::WasserstandStufen, {{11.0, 5.0}, {12.0, 8.0}, {13.0, 12.0}});
    record.TabelleRunter = FluvioInterface::Table{{11.0, 2.0}, {12.0, 6.0}, {13.0, 10.0}};
    Pump& pump = Add(record);
    const struct {
        double depth;
        double flow;
    } sequence[] = {{3.5, 12.0}, {2.5, 6.0}, {1.5, 2.0}, {1.6, 5.0}, {1.6, 5.0}, {2.2, 8.0}, {1.0, 2.0}};
    for (const auto& s : sequence) {
        well->newDepth = s.depth;
        EXPECT_EQ(pump.GetInflow(), s.flow) << s.depth;
    }
}

// Head against the control node: from 0.1 at 0 to 0 at 10; with the well at 11 ft and H at 25 ft the head
// against W would be 14 ft, but against C (level 5 + 16 = 21 ft) it is 4 ft.
TEST_F(PumpTest, AHeadCurveIsReadAgainstTheControlNodeWithItsSlopeAsDqdh) {
    auto record = Record(EPumpentyp::FoerderhoeheKontinuierlich, {{0.0, 0.1}, {10.0, 0.0}});
    record.Steuerschacht = L"C";
    Pump& pump = Add(record);
    well->newDepth = 1.0;
    high->newDepth = 5.0;
    control->newDepth = 16.0;
    EXPECT_NEAR(pump.GetInflow(), 0.06, 1e-12);
    // more upstream level, less head, more flow
    EXPECT_NEAR(pump.dqdh, 0.01, 1e-9);
}

// Depth curve: levels 10 -> 0 and 14 -> 4 over the invert 10, read as depth 0 ... 4.
TEST_F(PumpTest, ADepthCurveInterpolatesByTheControlDepth) {
    Pump& pump = Add(Record(EPumpentyp::WasserstandKontinuierlich, {{11.0, 0.0}, {14.0, 6.0}}));
    well->newDepth = 2.5;
    EXPECT_NEAR(pump.GetInflow(), 3.0, 1e-12);
    EXPECT_NEAR(pump.dqdh, 2.0, 1e-9);
    well->newDepth = 8.0;
    EXPECT_NEAR(pump.GetInflow(), 6.0, 1e-12);
}

TEST_F(PumpTest, TheIdealPumpPassesInflowAndOverflowAndTheSettingPumpItsSetting) {
    Pump& ideal = Add(Record(EPumpentyp::Ideal, {}));
    well->inflow = 0.7;
    well->overflow = 0.2;
    EXPECT_NEAR(ideal.GetInflow(), 0.9, 1e-12);
    auto record = Record(EPumpentyp::Stellwert, {{0.0, 1.0}});
    record.Name = L"P2";
    Pump& setting = Add(record);
    setting.targetSetting = 2.5;
    EXPECT_EQ(setting.GetInflow(), 2.5);
}

// A setting is a flow of the host's unit: 0.05 in an SI file is 0.05 m3/s = 0.05 / 0.3048^3 = 1.765733 ft3/s
// inside the engine, and the result record converts it back to 0.05.
TEST_F(PumpTest, TheSettingPumpDeliversItsSettingAsAFlowOfTheHostsUnit) {
    engine.SetUnitSI();
    auto record = Record(EPumpentyp::Stellwert, {{0.0, 1.0}});
    Pump& pump = Add(record);
    pump.targetSetting = 0.05;
    EXPECT_NEAR(pump.GetInflow(), 1.765733, 1e-6);
    EXPECT_NEAR(engine.outputUnits->Flow(pump.GetInflow()), 0.05, 1e-12);
}

// On above 3 ft over the invert 10, off below 1 ft; equality keeps the state.
TEST_F(PumpTest, SwitchLevelsStartAndStopThePumpWithStrictComparisons) {
    auto record = Record(EPumpentyp::WasserstandStufen, {{10.0, 1.0}});
    record.Einschalthoehe = 13.0;
    record.Ausschalthoehe = 11.0;
    record.Anfangsstatus = false;
    Pump& pump = Add(record);
    ASSERT_EQ(pump.setting, 0.0);
    const struct {
        double depth;
        double target;
    } sequence[] = {{2.0, 0.0}, {3.0, 0.0}, {3.01, 1.0}, {2.0, 1.0}, {1.0, 1.0}, {0.99, 0.0}, {2.0, 0.0}};
    for (const auto& s : sequence) {
        well->newDepth = s.depth;
        pump.CheckSwitchLevels();
        EXPECT_EQ(pump.targetSetting, s.target) << s.depth;
        pump.SetSetting(1.0);
    }
}

struct BadPump {
    const char* name;
    std::function<void(Pumpe&)> change;
    MessageId id;
};

void PrintTo(const BadPump& c, std::ostream* os) {
    *os << c.name;
}

class PumpRefused : public PumpTest, public testing::WithParamInterface<BadPump> {};

TEST_P(PumpRefused, WithAFatalMessageAndNoFlowOutOfTheCurve) {
    auto record = Record(EPumpentyp::WasserstandStufen, {{10.0, 1.0}, {12.0, 2.0}});
    GetParam().change(record);
    Pump& pump = Add(record);
    EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(GetParam().id));
    EXPECT_GE(Count(ErrorLevel::Fatal), 1);
    well->newDepth = 3.0;
    EXPECT_GE(pump.GetInflow(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PumpRefused,
    testing::Values(BadPump{"without_curve", [](Pumpe& p) { p.Tabelle.reset(); },
                            MessageId::PumpCurveMissing},
                    BadPump{"empty_curve", [](Pumpe& p) { p.Tabelle = FluvioInterface::Table{}; },
                            MessageId::PumpCurveMissing},
                    BadPump{"setting_pump_without_curve",
                            [](Pumpe& p) {
                                p.Typ = EPumpentyp::Stellwert;
                                p.Tabelle.reset();
                            },
                            MessageId::PumpCurveMissing},
                    BadPump{"curve_not_rising",
                            [](Pumpe& p) {
                                p.Tabelle = FluvioInterface::Table{{12.0, 1.0}, {11.0, 2.0}};
                            },
                            MessageId::CurveNotIncreasing},
                    BadPump{"falling_curve_not_rising",
                            [](Pumpe& p) {
                                p.TabelleRunter = FluvioInterface::Table{{11.0, 1.0}, {11.0, 2.0}};
                            },
                            MessageId::CurveNotIncreasing},
                    BadPump{"negative_flow",
                            [](Pumpe& p) {
                                p.Tabelle = FluvioInterface::Table{{10.0, -1.0}};
                            },
                            MessageId::ValueNegative},
                    BadPump{"off_above_on",
                            [](Pumpe& p) {
                                p.Einschalthoehe = 12.0;
                                p.Ausschalthoehe = 13.0;
                            },
                            MessageId::PumpSwitchLevelsReversed},
                    BadPump{"control_node_missing", [](Pumpe& p) { p.Steuerschacht = L"X"; },
                            MessageId::PumpControlNodeNotFound},
                    BadPump{"unknown_type", [](Pumpe& p) { p.Typ = static_cast<EPumpentyp>(9); },
                            MessageId::ValueUnknown}),
    [](const auto& c) { return c.param.name; });

} // namespace
