/*
 * Pins down how the values of a host parameter record arrive in the engine's options. A table of
 * rows drives one parameterized test: a row edits a fresh set of steady base values, the test
 * passes them through Init, and the row's check then reads the engine. Separate tests cover what a
 * row can't express, such as Init without a record, a zero step, a second Init, the performance
 * hints and a change of units between two added records. The unit system is selected before Init
 * or Add, because the conversion to the engine's feet depends on the selection at that moment.
 */
#include "FacadeTestSupport.h"

#include "network/Junction.h"
#include "network/ProjectOptions.h"
#include "network/RouteModelType.h"
#include "routing/Routing.h"

#include <FluvioInterface/IParametersatzZebev.h>
#include <FluvioInterface/IPerformanceHinweise.h>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <limits>

namespace {

using namespace FacadeTest;
using FluvioInterface::Duration;
using FluvioInterface::EEinheitensystem;
using Orvo::Fluvio::Simulation::FluvioSimulationImpl;
using Orvo::Fluvio::Simulation::ProjectOptions;
using Orvo::Fluvio::Simulation::RouteModelType;

// The engine holds lengths in feet, so SI input is multiplied by this factor: 10 m becomes about
// 32.81 ft.
constexpr double FtPerM = 1.0 / 0.3048;
// Areas need the factor squared: 2 m² become about 21.53 ft².
constexpr double Ft2PerM2 = FtPerM * FtPerM;
// Volumes and flows need it cubed: 0.001 m³/s become about 0.0353 ft³/s.
constexpr double Ft3PerM3 = Ft2PerM2 * FtPerM;
// EXPECT_NEAR takes this as an absolute bound. For the values compared here, up to about 328, it
// leaves room for a few rounding errors but not for a slightly different conversion factor.
constexpr double Rel = 1e-12;

// A new mapping is covered by adding a row; the test body below stays the same for the whole
// table.
struct OptionCase {
    // Becomes the last part of the test's name, so it has to be unique within the table and may
    // hold only letters, digits and underscores, or gtest rejects the suite.
    const char* name;
    EEinheitensystem units;
    // Gets values already filled by SteadyOptions(), so a row states just the fields it is about.
    std::function<void(FluvioInterface::ParametersatzFluvio&)> set;
    // Receives the engine as const and runs after Init; no simulation step has been computed by
    // then.
    std::function<void(const FluvioSimulationImpl&)> check;
};

// gtest finds this through argument-dependent lookup, which is why it sits in the same namespace
// as the type. Without it a failure would print the raw bytes of the row, including pointers that
// differ from run to run.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

const OptionCase kOptionCases[] = {
    {"FixedStepSwitchesTheCourantFactorOff", EEinheitensystem::SI,
     [](auto& f) {
         // The factor is given on purpose although the variable step is off: the switch wins, and
         // 0.9 ends up as 0.0 instead of being stored.
         f.VariablerZeitschritt = false;
         f.CourantFaktor = 0.9;
     },
     [](const auto& e) { EXPECT_EQ(e.options.courantFactor, 0.0); }},
    {"VariableStepWithoutFactorKeepsTheDefault", EEinheitensystem::SI,
     [](auto& f) { f.VariablerZeitschritt = true; },
     [](const auto& e) { EXPECT_EQ(e.options.courantFactor, 0.5); }},
    {"VariableStepTakesTheGivenFactor", EEinheitensystem::SI,
     [](auto& f) {
         // Together with the two rows above this completes the rule: switch off gives 0.0, switch
         // on without a factor gives 0.5, switch on with 0.9 gives 0.9.
         f.VariablerZeitschritt = true;
         f.CourantFaktor = 0.9;
     },
     [](const auto& e) { EXPECT_EQ(e.options.courantFactor, 0.9); }},
    {"TrialsAreOneMoreThanTheFurtherIterations", EEinheitensystem::SI,
     [](auto& f) { f.MaxEinstauiterationen = 7; }, [](const auto& e) { EXPECT_EQ(e.options.maxTrials, 8); }},
    {"TheLargestIterationCountDoesNotOverflow", EEinheitensystem::SI,
     [](auto& f) { f.MaxEinstauiterationen = std::numeric_limits<int32_t>::max(); },
     [](const auto& e) { EXPECT_EQ(e.options.maxTrials, std::numeric_limits<int32_t>::max()); }},
    {"EvaporationInSi", EEinheitensystem::SI, [](auto& f) { f.Verdunstungsrate = 3.0; },
     [](const auto& e) { EXPECT_DOUBLE_EQ(e.options.evaporationRate, 3.0 / 26334720.0); }},
    {"EvaporationInUsIsTheSame", EEinheitensystem::US, [](auto& f) { f.Verdunstungsrate = 3.0; },
     [](const auto& e) { EXPECT_DOUBLE_EQ(e.options.evaporationRate, 3.0 / 26334720.0); }},
    {"PondingSourceTwoSwitchesPondingOff", EEinheitensystem::SI,
     [](auto& f) { f.Schachtueberstauflaeche = static_cast<FluvioInterface::ESchachtueberstauflaeche>(2); },
     [](const auto& e) {
         // The single value 2 has to set both options, the flag and the method, so that they can't
         // contradict one another.
         EXPECT_FALSE(e.options.allowPonding);
         EXPECT_EQ(e.options.pondedAreaMethod, ProjectOptions::PondedAreaType::NoPonding);
     }},
    {"AnyOtherPondingSourceAllowsPondingAndIsKeptAsGiven", EEinheitensystem::SI,
     [](auto& f) { f.Schachtueberstauflaeche = static_cast<FluvioInterface::ESchachtueberstauflaeche>(9); },
     [](const auto& e) {
         // The number is carried over by value instead of being mapped: 9 goes in, 9 comes out,
         // and ponding is allowed.
         EXPECT_TRUE(e.options.allowPonding);
         EXPECT_EQ(e.options.pondedAreaMethod, static_cast<ProjectOptions::PondedAreaType>(9));
     }},
    {"AreasAndLengthsAreConvertedFromSi", EEinheitensystem::SI,
     [](auto& f) {
         f.Schachtoberflaechenberechnung = static_cast<FluvioInterface::ESchachtoberflaechenberechnung>(1);
         f.GlobaleSchachtoberflaeche = 2.0;
         f.GlobaleSchachtueberstauflaeche = 3.0;
         // A tolerance on the head is a length and is converted as well: 0.0015 m become about
         // 0.00492 ft.
         f.HoehendifferenzEinstauiteration = 0.0015;
         f.Mindesthaltungslaenge = 10.0;
         f.ZeitschrittRohrverlaengerung = 10.0;
         f.MinimalerZeitschritt = 0.2;
     },
     [](const auto& e) {
         EXPECT_EQ(e.options.surfaceAreaMethod, ProjectOptions::SurfaceAreaType::Global);
         // The area is read through a dereference, so this relies on Init having stored a value.
         EXPECT_NEAR(*e.options.globalSurfaceArea, 2.0 * Ft2PerM2, Rel);
         EXPECT_NEAR(*e.options.globalPondedArea, 3.0 * Ft2PerM2, Rel);
         EXPECT_NEAR(e.options.headTol, 0.0015 * FtPerM, Rel);
         // A given length clears this flag; the flag and the length have to be read as a pair.
         EXPECT_FALSE(e.options.noMinConduitLength);
         EXPECT_NEAR(e.options.minConduitLength, 10.0 * FtPerM, Rel);
         EXPECT_EQ(e.options.lengtheningStep, 10.0); // seconds, not converted
         EXPECT_EQ(e.options.minRouteStep, 0.2);
     }},
    {"UsValuesAreTakenAsGiven", EEinheitensystem::US,
     [](auto& f) {
         f.GlobaleSchachtoberflaeche = 2.0;
         f.HoehendifferenzEinstauiteration = 0.01;
         f.Mindesthaltungslaenge = 10.0;
     },
     [](const auto& e) {
         // Exact comparison is deliberate for US units: a value that passed through the SI
         // conversion would read about 21.53 here instead of 2.0.
         EXPECT_EQ(*e.options.globalSurfaceArea, 2.0);
         EXPECT_EQ(e.options.headTol, 0.01);
         EXPECT_EQ(e.options.minConduitLength, 10.0);
     }},
    {"AbsentAreasBecomeZeroAndAbsentMinimumLengthIsNoMinimum", EEinheitensystem::SI, [](auto&) {},
     [](const auto& e) {
         // An absent area is stored as an explicit zero and not left empty, so the dereference
         // works here too.
         EXPECT_EQ(*e.options.globalSurfaceArea, 0.0);
         EXPECT_EQ(*e.options.globalPondedArea, 0.0);
         // The zero length below means "no minimum" because of this flag.
         EXPECT_TRUE(e.options.noMinConduitLength);
         EXPECT_EQ(e.options.minConduitLength, 0.0);
         EXPECT_EQ(e.options.minRouteStep, 0.5);
         EXPECT_EQ(e.options.lengtheningStep, 0.0);
         EXPECT_FALSE(e.options.preRunRequested);
         EXPECT_FALSE(e.options.preRunModel.has_value());
     }},
    {"NormalFlowCriterionOutsideTheNamedValuesKeepsTheDefault", EEinheitensystem::SI,
     [](auto& f) { f.GrenzabflussKriterium = static_cast<FluvioInterface::EAbflussGrenzkriterium>(7); },
     [](const auto& e) { EXPECT_EQ(e.options.normalFlowLimited, ProjectOptions::NormalFlowType::Both); }},
    {"NormalFlowCriterionZeroIsSlope", EEinheitensystem::SI,
     [](auto& f) { f.GrenzabflussKriterium = static_cast<FluvioInterface::EAbflussGrenzkriterium>(0); },
     [](const auto& e) { EXPECT_EQ(e.options.normalFlowLimited, ProjectOptions::NormalFlowType::Slope); }},
    {"InflowAndReturnSwitches", EEinheitensystem::SI,
     [](auto& f) {
         f.NurTrockenwetterzufluss = true;
         // The record says whether the inflow takes part, the option says whether it is left out,
         // so the value is negated on the way: false here must give true in noDryWeatherInflow.
         f.TrockenwetterzuflussJa = false;
         f.NurTrockenwetterInit = true;
         // Set to false because the option is true after an Init without a record; a switch that
         // was not copied would show up.
         f.Wasserrueckfuehrung = false;
         f.UeberspringeStabilenZustand = true;
         f.PreissmannSlot = true;
         f.AnsatzDoppeltrapezKlassisch = true;
     },
     [](const auto& e) {
         EXPECT_TRUE(e.options.dryWeatherOnlyInflow);
         EXPECT_TRUE(e.options.noDryWeatherInflow);
         EXPECT_TRUE(e.options.dryWeatherInitOnly);
         EXPECT_FALSE(e.options.waterReturn);
         EXPECT_TRUE(e.options.skipSteadySteps);
         EXPECT_EQ(e.options.preissmannSlot, true);
         EXPECT_TRUE(e.options.doubleTrapezoid);
     }},
    {"HotStartReplacesThePreRunAndKeepsDryWeatherInflowOff", EEinheitensystem::SI,
     [](auto& f) {
         f.HotStart = true;
         // Two hours of pre-run are requested together with the hot start. The hot start wins: the
         // request is dropped and the duration stays empty.
         f.TWVorlauf = Duration(7200.0);
         f.TrockenwetterzuflussJa = false;
     },
     [](const auto& e) {
         EXPECT_TRUE(e.options.hotStart);
         EXPECT_FALSE(e.options.preRunRequested);
         // Differs from the next row: with no pre-run taking place, nothing turns the dry weather
         // inflow back on.
         EXPECT_TRUE(e.options.noDryWeatherInflow);
         EXPECT_FALSE(e.options.preRunDuration.has_value());
     }},
    {"APreRunSwitchesDryWeatherInflowOnAndReadsItsBlock", EEinheitensystem::SI,
     [](auto& f) {
         f.TWVorlauf = Duration(7200.0);
         // Contradicts the pre-run on purpose. The requested pre-run overrides the switch, so
         // noDryWeatherInflow must come out false.
         f.TrockenwetterzuflussJa = false;
         f.TWZeitschritt = Duration(10.0);
         f.TWMinDurchflussaenderung = 0.001;
         f.TWKonstanteZeitschritte = 20;
         f.TWIdealePumpen = true;
         f.TWRoutingModell = FluvioInterface::ERoutingModell::KinematischeWelle;
     },
     [](const auto& e) {
         EXPECT_TRUE(e.options.preRunRequested);
         EXPECT_FALSE(e.options.noDryWeatherInflow);
         EXPECT_EQ(e.options.preRunStep, 10.0);
         // The smallest flow change is a flow and is converted with the cubic factor, while the
         // pre-run's step and duration stay in seconds.
         EXPECT_NEAR(e.options.preRunMinFlowChange, 0.001 * Ft3PerM3, Rel);
         EXPECT_EQ(e.options.preRunSteadySteps, 20);
         EXPECT_TRUE(e.options.preRunIdealPumps);
         // The model is optional. Comparing it with a plain value fails when it is empty, so no
         // separate has_value check is needed.
         EXPECT_EQ(e.options.preRunModel, RouteModelType::KinematicWaveRouting);
         EXPECT_EQ(e.options.preRunDuration, 7200.0);
     }},
    {"PreRunModelsMapToDriverModels", EEinheitensystem::SI,
     [](auto& f) {
         f.TWVorlauf = Duration(60.0);
         f.TWRoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
     },
     [](const auto& e) { EXPECT_EQ(e.options.preRunModel, RouteModelType::DynamicWaveRouting); }},
    {"APreRunModelOutsideTheNamedValuesLeavesNone", EEinheitensystem::SI,
     [](auto& f) {
         f.TWVorlauf = Duration(60.0);
         f.TWRoutingModell = static_cast<FluvioInterface::ERoutingModell>(3);
     },
     [](const auto& e) {
         // The pre-run stays requested although no model was recognised, so code that starts it
         // has to reckon with an empty model.
         EXPECT_TRUE(e.options.preRunRequested);
         EXPECT_FALSE(e.options.preRunModel.has_value());
     }},
};

class ParameterSet : public testing::TestWithParam<OptionCase> {};

TEST_P(ParameterSet, FillsTheProjectOptions) {
    const auto& c = GetParam();
    ProbedSimulation sim;
    // Must come before Init, which converts the record's values by the units selected at that
    // time.
    sim.Einheitensystem(c.units);
    // A fresh copy for the row, so its edits can't leak into the next one.
    auto values = SteadyOptions();
    c.set(values);
    const FluvioInterface::ParametersatzFluvioRecord fluvio(values);
    // The second argument is the routing step in seconds.
    sim.Init(Period(3600.0, 5.0), &fluvio);
    c.check(sim.Engine());
}

INSTANTIATE_TEST_SUITE_P(Cases, ParameterSet, testing::ValuesIn(kOptionCases),
                         [](const testing::TestParamInfo<OptionCase>& paramInfo) {
                             return paramInfo.param.name;
                         });

// A null record is a legal argument. Ponding, areas and slot are then set to fixed values, and the
// missing step is replaced in routeStep itself, unlike in the next test.
TEST(ParameterSetInit, WithoutFluvioSetPondingAndSlotAreOffAndAZeroStepBecomesFiveSeconds) {
    ProbedSimulation sim;
    sim.Init(Period(3600.0, 0.0), nullptr);
    const auto& e = sim.Engine();
    EXPECT_EQ(e.routeStep, 5.0);
    EXPECT_FALSE(e.options.allowPonding);
    EXPECT_EQ(e.options.surfaceAreaMethod, ProjectOptions::SurfaceAreaType::FromLinks);
    EXPECT_EQ(*e.options.globalSurfaceArea, 0.0);
    EXPECT_EQ(e.options.pondedAreaMethod, ProjectOptions::PondedAreaType::NoPonding);
    EXPECT_EQ(*e.options.globalPondedArea, 0.0);
    EXPECT_EQ(e.options.preissmannSlot, false);
    // Everything else keeps its default.
    EXPECT_EQ(e.options.courantFactor, 0.5);
    // The same number that seven further iterations give in the table above.
    EXPECT_EQ(e.options.maxTrials, 8);
    EXPECT_EQ(e.options.headTol, 0.005);
    EXPECT_TRUE(e.options.waterReturn);
    EXPECT_FALSE(e.options.noMinConduitLength);
}

// With a record present the zero survives in routeStep, and the replacement of 5 s goes to the
// routing model alone. Code that needs a usable step must therefore take the model's fixedStep.
TEST(ParameterSetInit, AZeroStepIsKeptForTheCourantStepWhileTheModelGetsFiveSeconds) {
    ProbedSimulation sim;
    const FluvioInterface::ParametersatzFluvioRecord fluvio(SteadyOptions());
    sim.Init(Period(3600.0, 0.0), &fluvio);
    const auto& e = sim.Engine();
    EXPECT_EQ(e.routeStep, 0.0);
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(e.routing, nullptr);
    EXPECT_EQ(e.routing->modelType, RouteModelType::SteadyFlowRouting);
    EXPECT_EQ(e.routing->fixedStep, 5.0);
}

// Init accepts the unknown number without throwing and leaves the routing pointer null, so callers
// have to test it before use.
TEST(ParameterSetInit, ARoutingModelOutsideTheNamedValuesSelectsNone) {
    ProbedSimulation sim;
    auto values = SteadyOptions();
    values.RoutingModell = static_cast<FluvioInterface::ERoutingModell>(-1);
    const FluvioInterface::ParametersatzFluvioRecord fluvio(values);
    sim.Init(Period(3600.0, 5.0), &fluvio);
    EXPECT_EQ(sim.Engine().routing, nullptr);
}

// The second Init carries false, yet the flag stays true: Init can switch it on but does not
// switch it off.
TEST(ParameterSetInit, HotStartIsNeverResetByALaterInit) {
    ProbedSimulation sim;
    auto values = SteadyOptions();
    values.HotStart = true;
    const FluvioInterface::ParametersatzFluvioRecord first(values);
    sim.Init(Period(3600.0, 5.0), &first);
    values.HotStart = false;
    const FluvioInterface::ParametersatzFluvioRecord second(values);
    sim.Init(Period(3600.0, 5.0), &second);
    EXPECT_TRUE(sim.Engine().options.hotStart);
}

// This overload receives no period, so start, end and step keep their zeros while the routing
// model is already in place.
TEST(ParameterSetInit, ZebevAloneSelectsZebevAndLeavesPeriodAndStepUnset) {
    ProbedSimulation sim;
    sim.Init(FluvioInterface::ParametersatzZebevRecord());
    const auto& e = sim.Engine();
    ASSERT_NE(e.routing, nullptr);
    EXPECT_EQ(e.routing->modelType, RouteModelType::ZebevRouting);
    EXPECT_EQ(e.startTime.value, 0.0);
    EXPECT_EQ(e.endTime.value, 0.0);
    EXPECT_EQ(e.routeStep, 0.0);
}

TEST(PerformanceHints, SetTheUniquenessTestAndReserveTheLists) {
    ProbedSimulation sim;
    FluvioInterface::PerformanceHinweise hints;
    hints.TesteEindeutigkeit = false;
    hints.AnzahlRohre = 300;
    hints.AnzahlSchaechte = 200;
    sim.PerformanceHinweise(FluvioInterface::PerformanceHinweiseRecord(hints));
    const auto& e = sim.Engine();
    EXPECT_FALSE(e.options.checkUniqueNames);
    // Pipes count for conduits and links, manholes for junctions and nodes, and the common list
    // needs the sum, 300 + 200 = 500. The checks ask for at least that much because reserve may
    // allocate more.
    EXPECT_GE(e.conduits.capacity(), 300u);
    EXPECT_GE(e.links.capacity(), 300u);
    EXPECT_GE(e.junctions.capacity(), 200u);
    EXPECT_GE(e.nodes.capacity(), 200u);
    EXPECT_GE(e.allObjects.capacity(), 500u);
}

// A negative count turned into an unsigned size would be huge and make reserve throw. The pair -5
// and the smallest int32 also covers the sum, which would overflow in 32 bits.
TEST(PerformanceHints, NegativeCountsReserveNothingAndDoNotThrow) {
    ProbedSimulation sim;
    FluvioInterface::PerformanceHinweise hints;
    hints.AnzahlRohre = -5;
    hints.AnzahlSchaechte = std::numeric_limits<int32_t>::min();
    EXPECT_NO_THROW(sim.PerformanceHinweise(FluvioInterface::PerformanceHinweiseRecord(hints)));
    EXPECT_TRUE(sim.Engine().options.checkUniqueNames);
}

} // namespace

namespace {

// One network may hold records read in different units: a change of the selection affects later
// additions and the results read out, but not what is already stored.
TEST(UnitSystem, RecordsAreReadInTheUnitsSelectedWhenTheyAreAdded) {
    ProbedSimulation sim;
    sim.Einheitensystem(FluvioInterface::EEinheitensystem::US);
    const auto us = AddSmallNetwork(sim);
    sim.Einheitensystem(static_cast<FluvioInterface::EEinheitensystem>(5)); // any value but 0 is SI
    FluvioInterface::Schacht s;
    s.Name = L"S2";
    s.Sohlhoehe = 100.0;
    s.Deckelhoehe = 102.0;
    const auto si = sim.Add(FluvioInterface::SchachtRecord(s));

    const auto& junctions = sim.Engine().junctions;
    // Guards the indexing below; position 0 is the US manhole, position 1 the SI one, in the order
    // they were added.
    ASSERT_EQ(junctions.size(), 2u);
    EXPECT_EQ(junctions[0]->invertElev, 100.0);                 // feet as given
    EXPECT_NEAR(junctions[1]->invertElev, 100.0 * FtPerM, Rel); // metres converted
    // Results come out in the units selected now: the US manhole's invert of 100 ft reads as 30.48 m.
    EXPECT_NEAR(us.manhole->Wasserstand(), 30.48, 1e-9);
    // There and back: 100 m are held as about 328.08 ft and read as 100 m again.
    EXPECT_NEAR(si->Wasserstand(), 100.0, 1e-9);
}

} // namespace
