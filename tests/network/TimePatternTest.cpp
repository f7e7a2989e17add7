/*
 * Adds time patterns through the simulation's public interface and then looks into the engine core
 * to see what was stored and which messages were raised. Pattern builds the records, and
 * SetUniqueness sets the option that the parameterised duplicate test runs with both on and off. A
 * duplicate name comes back as an exception, while a negative or NaN factor lets Add return and
 * shows up as a fatal message in the engine.
 */
#include "network/TimePattern.h"
#include "host/FacadeTestSupport.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/IZeitmuster.h>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using FacadeTest::ProbedSimulation;
namespace fi = FluvioInterface;

fi::ZeitmusterRecord Pattern(const std::wstring& name, std::vector<double> factors,
                             fi::EZeitmuster type = fi::EZeitmuster::Stuendlich) {
    fi::Zeitmuster values;
    values.Name = name;
    values.Typ = type;
    values.Faktor = std::move(factors);
    return fi::ZeitmusterRecord(values);
}

// Hands over a whole hints record, so the hints not set here go in with their default values. Call
// it before the Add calls it is meant to affect.
void SetUniqueness(ProbedSimulation& sim, bool on) {
    fi::PerformanceHinweise hints;
    hints.TesteEindeutigkeit = on;
    sim.PerformanceHinweise(fi::PerformanceHinweiseRecord(hints));
}

class TimePatternNames : public testing::TestWithParam<bool> {};

TEST_P(TimePatternNames, ADuplicateIsRefusedWhateverTheUniquenessOption) {
    ProbedSimulation sim;
    SetUniqueness(sim, GetParam());
    sim.Add(Pattern(L"TW", {1.0, 2.0}));
    try {
        sim.Add(Pattern(L"TW", {3.0}));
        FAIL() << "the second pattern was accepted";
    } catch (const fi::FluvioSimulationException& e) {
        EXPECT_EQ(e.Message(), L"Das Objekt ist bereits in den Netzdaten vorhanden: TW");
    }
    // The refused pattern stays listed without a name; only the first is found by it.
    ASSERT_EQ(sim.Engine().timePatterns.size(), 2u);
    EXPECT_EQ(sim.Engine().nameIndex.count(L"TW"), 1u);
    // The second factor tells the two patterns apart: the first has 2.0 there, the refused one was
    // given only 3.0.
    EXPECT_EQ(sim.Engine().timePatterns[0]->factors[1], 2.0);
}

INSTANTIATE_TEST_SUITE_P(UniquenessOption, TimePatternNames, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& paramInfo) {
                             return paramInfo.param ? "On" : "Off";
                         });

TEST(TimePattern, SharesNamesWithOtherFamiliesAndTellsCaseApart) {
    ProbedSimulation sim;
    fi::Schacht manhole;
    manhole.Name = L"TW";
    manhole.Sohlhoehe = 100.0;
    manhole.Deckelhoehe = 102.0;
    (void)sim.Add(fi::SchachtRecord(manhole));
    EXPECT_NO_THROW(sim.Add(Pattern(L"TW", {1.0})));
    EXPECT_NO_THROW(sim.Add(Pattern(L"tw", {1.0})));
    EXPECT_EQ(sim.Engine().timePatterns.size(), 2u);
}

TEST(TimePattern, KeepsTheFirst24FactorsAndCountsAllGiven) {
    ProbedSimulation sim;
    std::vector<double> factors(30);
    // The values run from 0.5 to 29.5 without repeats, so a shifted or swapped factor is noticed.
    for (std::size_t i = 0; i < factors.size(); ++i)
        factors[i] = 0.5 + static_cast<double>(i);
    sim.Add(Pattern(L"Stunden", factors, fi::EZeitmuster::WochenendeStuendlich));
    const auto& pattern = *sim.Engine().timePatterns.at(0);
    EXPECT_EQ(pattern.factorCount, 30);
    EXPECT_EQ(pattern.patternType, 3);
    // Bounded by the stored array, not by the 30 values given; the surplus shows only in
    // factorCount.
    for (std::size_t i = 0; i < pattern.factors.size(); ++i)
        EXPECT_EQ(pattern.factors[i], factors[i]) << "factor " << i;
}

TEST(TimePattern, NegativeOrNonFiniteFactorsAreRefusedWithAFatalMessage) {
    const std::pair<double, int32_t> cases[] = {{-0.5, 135}, {std::nan(""), 133}};
    for (const auto& [factor, message] : cases) {
        // A new simulation per case keeps one case's message from counting for the next.
        ProbedSimulation sim;
        sim.Add(Pattern(L"TW", {1.0, factor, 2.0}));
        EXPECT_EQ(sim.Engine().lastNumber, message) << factor;
        EXPECT_GE(sim.Engine().LevelCount(Orvo::Fluvio::Simulation::ErrorLevel::Fatal), 1) << factor;
    }
    ProbedSimulation plain;
    // Zero is the boundary of the negative check and must raise no fatal message.
    plain.Add(Pattern(L"TW", {0.0, 1.0, 2.0}));
    EXPECT_EQ(plain.Engine().LevelCount(Orvo::Fluvio::Simulation::ErrorLevel::Fatal), 0);
}

} // namespace
