/*
 * Checks how the engine's running totals turn into the balance records a host reads: unit
 * conversion, rounding, sums and averages. A parameterised suite tests the rounding function
 * alone. The fixture initialises a simulation and then writes made-up totals and statistics
 * straight into the engine, so no run is needed. Its tests ask the facade for the run record or
 * the step record and compare the getters with results worked out by hand from those numbers.
 */
#include "FacadeTestSupport.h"

#include "host/BilanzDTO.h"
#include "routing/MassBalance.h"
#include "routing/Routing.h"
#include "routing/Statistic.h"

#include <gtest/gtest.h>

namespace {

using namespace FacadeTest;
using Orvo::Fluvio::Simulation::BilanzDTO;

// The engine's volumes are in cubic feet. A foot is exactly 0.3048 m, so one cubic foot is about
// 0.0283168 cubic metres, and 10.0 becomes about 0.283.
constexpr double M3PerFt3 = 0.3048 * 0.3048 * 0.3048;

struct Rounding {
    double value, expected;
};

class BilanzRounding : public testing::TestWithParam<Rounding> {};

TEST_P(BilanzRounding, StepLengthsAreRoundedToHundredthsWithTiesToEven) {
    EXPECT_DOUBLE_EQ(BilanzDTO::RoundToHundredths(GetParam().value), GetParam().expected);
}

// 0.125 and 0.375 are exact ties in binary; 0.456 and 7.999 are not.
INSTANTIATE_TEST_SUITE_P(Cases, BilanzRounding,
                         testing::Values(Rounding{0.125, 0.12}, Rounding{0.375, 0.38}, Rounding{0.456, 0.46},
                                         Rounding{7.999, 8.0}, Rounding{5.0, 5.0}, Rounding{0.0, 0.0}));

class BilanzRecord : public testing::Test {
protected:
    void SetUp() override {
        // Init comes first so that nothing it sets can overwrite the numbers written below.
        sim.Init(Period(3600.0, 5.0), &fluvio);
        auto& e = sim.Engine();
        auto& totals = e.massBalance->flowTotals;
        totals.storedAtStart = 10.0;
        // Total outflow is the sum of this and floodedOut: 80 + 20 = 100 cubic feet.
        totals.systemOut = 80.0;
        totals.floodedOut = 20.0;
        totals.externalIn = 70.0;
        totals.surfaceIn = 30.0;
        totals.dryWeatherIn = 5.0;
        totals.storedAtEnd = 15.0;
        totals.errorPercent = 1.25;
        // A tie at the hundredths: 4.125 must be shown as 4.12, not 4.13.
        e.statistics->minStep = 4.125;
        e.statistics->maxStep = 5.0;
        e.statistics->stepSum = 50.0;
        e.statistics->iterationSum = 30.0;
        // The record shows one step fewer, 10, and divides by that: 50 / 10 = 5.0 for the mean
        // step and 30 / 10 = 3.0 for the mean iterations.
        e.stepCount = 11;
        e.dryWeatherSteps = 52;
        e.massBalance->stepTotals.systemOut = 2.0;
        e.massBalance->stepTotals.externalIn = 3.0;
        e.massBalance->stepTotals.surfaceIn = 4.0;
        e.massBalance->stepTotals.dryWeatherIn = 0.5;
        e.massBalance->stepTotals.floodedOut = 1.0;
        e.routing->routingStep = 5.0;
    }

    // Declared before sim, so it is built earlier and destroyed later; the address given to Init
    // stays valid for the simulation's whole life.
    const FluvioInterface::ParametersatzFluvioRecord fluvio{SteadyOptions()};
    ProbedSimulation sim;
};

TEST_F(BilanzRecord, ShowsTheRunTotalsInCubicMetresAndTheStepStatistics) {
    const auto b = sim.Bilanz();
    EXPECT_DOUBLE_EQ(b->AnfangsvolumenSystem(), 10.0 * M3PerFt3);
    EXPECT_DOUBLE_EQ(b->Gesamtabflussvolumen(), 100.0 * M3PerFt3);
    EXPECT_DOUBLE_EQ(b->ExternerZufluss(), 70.0 * M3PerFt3);
    EXPECT_DOUBLE_EQ(b->Oberflaechenzuflussvolumen(), 30.0 * M3PerFt3);
    EXPECT_DOUBLE_EQ(b->Trockenwetterzuflussvolumen(), 5.0 * M3PerFt3);
    EXPECT_DOUBLE_EQ(b->Restvolumen(), 15.0 * M3PerFt3);
    // A percentage has no unit to convert, so exact equality is right here.
    EXPECT_EQ(b->Volumenfehler(), 1.25);
    EXPECT_EQ(b->MinimalerZeitschritt(), 4.12);
    EXPECT_EQ(b->MaximalerZeitschritt(), 5.0);
    EXPECT_DOUBLE_EQ(b->DurchschnittlicherZeitschritt(), 5.0);
    EXPECT_DOUBLE_EQ(b->DurchschnittIterationen(), 3.0);
    EXPECT_EQ(b->AnzahlZeitschritte(), 10);
    EXPECT_EQ(b->AnzahlTrockenwetterZeitschritte(), 52);
    EXPECT_EQ(b->AktuelleZeitschrittlaenge(), 5.0);
}

TEST_F(BilanzRecord, WithoutWaterReturnTheInternalOutflowIsTheFloodedVolume) {
    // The option is read when the getter runs, so switching it between two calls selects the other
    // calculation without a new Init.
    sim.Engine().options.waterReturn = false;
    EXPECT_DOUBLE_EQ(sim.Bilanz()->InternerAbfluss(), 20.0 * M3PerFt3);
    sim.Engine().options.waterReturn = true; // no nodes: nothing stands above a full volume
    EXPECT_EQ(sim.Bilanz()->InternerAbfluss(), 0.0);
}

TEST_F(BilanzRecord, UsUnitsAreShownUnconverted) {
    sim.Einheitensystem(FluvioInterface::EEinheitensystem::US);
    EXPECT_EQ(sim.Bilanz()->ExternerZufluss(), 70.0);
    EXPECT_EQ(sim.BilanzZeitschritt()->ExternerZufluss(), 3.0);
}

TEST_F(BilanzRecord, TheStepRecordShowsTheRatesOfTheCurrentStep) {
    const auto s = sim.BilanzZeitschritt();
    EXPECT_DOUBLE_EQ(s->Gesamtabflussvolumen(), 2.0 * M3PerFt3);
    EXPECT_DOUBLE_EQ(s->ExternerZufluss(), 3.0 * M3PerFt3);
    EXPECT_DOUBLE_EQ(s->Oberflaechenzuflussvolumen(), 4.0 * M3PerFt3);
    EXPECT_DOUBLE_EQ(s->Trockenwetterzuflussvolumen(), 0.5 * M3PerFt3);
    EXPECT_DOUBLE_EQ(s->InternerAbfluss(), 1.0 * M3PerFt3);
    EXPECT_EQ(s->AktuelleZeitschrittlaenge(), 5.0);
}

TEST_F(BilanzRecord, BeforeAnyStepTheCountsAndAveragesAreZeroNotNegativeOrInfinite) {
    // With the count less one as divisor, 0 would give -1 steps and a mean of 50 / -1 = -50.
    sim.Engine().stepCount = 0;
    const auto b = sim.Bilanz();
    EXPECT_EQ(b->AnzahlZeitschritte(), 0);
    EXPECT_EQ(b->DurchschnittlicherZeitschritt(), 0.0);
    EXPECT_EQ(b->DurchschnittIterationen(), 0.0);
    // One step makes the divisor zero; the same record must then give 0.0 instead of infinity.
    sim.Engine().stepCount = 1;
    EXPECT_EQ(b->AnzahlZeitschritte(), 0);
    EXPECT_EQ(b->DurchschnittlicherZeitschritt(), 0.0);
}

TEST_F(BilanzRecord, ARecordShowsTheLiveStateAtEachCall) {
    const auto b = sim.Bilanz();
    sim.Engine().massBalance->flowTotals.errorPercent = 2.5;
    EXPECT_EQ(b->Volumenfehler(), 2.5);
}

} // namespace
