// The mirror check of the dynamic wave: a write to an element that bypasses the note of the result records
// stops the run with the element and the field named, whether it happens between the steps or in the inflow
// exchange of a step, and the same write noted goes through.

#ifdef FLUVIO_CHECK_MIRROR

#include "network/Link.h"
#include "network/Node.h"
#include "routing/FacadeNetwork.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

namespace Sim = Orvo::Fluvio::Simulation;

using FluvioTest::InspectableSimulation;

constexpr int WRITTEN_STEP = 40; // in the steady flow of the chain, where every field is set

/// Where in a step the write happens.
enum class WriteAt { AfterStep, InflowExchange };

struct UnnotedWrite {
    const char* name;
    WriteAt at;
    std::function<void(Sim::FluvioSimulationImpl&)> write;
    const char* element;
    const char* field;
};

void PrintTo(const UnnotedWrite& c, std::ostream* os) {
    *os << c.name;
}

/// Runs a chain of two pipes with an inflow at its head and lets write touch the engine at one step;
/// noted tells the engine of the write as a result record does. Returns the message of the run's
/// std::logic_error, empty when it ran to its end.
std::string RunWithWrite(const UnnotedWrite& c, bool noted) {
    InspectableSimulation sim;
    const auto up = FluvioTest::AddManhole(sim, L"S0", 100.4);
    FluvioTest::AddManhole(sim, L"S1", 100.2);
    FluvioTest::AddOutfall(sim, L"A", 100.0);
    FluvioTest::AddPipe(sim, L"R0", L"S0", L"S1", 0.4, 60.0, 100.4, 100.2);
    FluvioTest::AddPipe(sim, L"R1", L"S1", L"A", 0.4, 60.0, 100.2, 100.0);
    FluvioTest::InitRun(sim, std::chrono::minutes(10), 20.0, FluvioTest::VariableStepDynamicWave());
    Sim::FluvioSimulationImpl& engine = sim.Engine();

    int step = 0;
    const auto writeAt = [&](WriteAt at) {
        if (c.at == at && step == WRITTEN_STEP) {
            c.write(engine);
            if (noted) {
                engine.NoteStateWrite();
            }
        }
    };
    sim.GetInflowEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        up->ExternerZufluss(0.08);
        e.DatenGesetzt(true);
        writeAt(WriteAt::InflowExchange);
    };
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) {
        ++step;
        writeAt(WriteAt::AfterStep);
    };
    try {
        sim.Start();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    EXPECT_GT(step, WRITTEN_STEP) << "the run has to reach the step of the write";
    return {};
}

Sim::Link& Pipe(Sim::FluvioSimulationImpl& engine, int k) {
    return *engine.links[static_cast<std::size_t>(k)];
}

Sim::Node& Manhole(Sim::FluvioSimulationImpl& engine, int k) {
    return *engine.nodes[static_cast<std::size_t>(k)];
}

class DynamicWaveMirror : public ::testing::TestWithParam<UnnotedWrite> {};

TEST_P(DynamicWaveMirror, UnnotedWriteStopsTheRunNamingElementAndField) {
    const UnnotedWrite& c = GetParam();
    const std::string message = RunWithWrite(c, false);
    ASSERT_FALSE(message.empty()) << "the write went unnoticed";
    EXPECT_NE(message.find(std::string(" ") + c.element + " "), std::string::npos) << message;
    EXPECT_NE(message.find(std::string(" ") + c.field + " "), std::string::npos) << message;
}

TEST_P(DynamicWaveMirror, NotedWriteRunsThrough) {
    EXPECT_EQ(RunWithWrite(GetParam(), true), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicWaveMirror,
    ::testing::Values(
        UnnotedWrite{"ConduitFlow", WriteAt::AfterStep,
                     [](Sim::FluvioSimulationImpl& e) { Pipe(e, 0).newFlow *= 0.5; }, "R0", "newFlow"},
        UnnotedWrite{"ConduitVolumeInStep", WriteAt::InflowExchange,
                     [](Sim::FluvioSimulationImpl& e) { Pipe(e, 1).newVolume *= 0.5; }, "R1", "newVolume"},
        UnnotedWrite{"NodeDepth", WriteAt::AfterStep,
                     [](Sim::FluvioSimulationImpl& e) { Manhole(e, 1).newDepth += 0.01; }, "S1", "newDepth"},
        // the step rewrites a node's inflow before its trials, so only a write between the steps shows
        UnnotedWrite{"NodeInflow", WriteAt::AfterStep,
                     [](Sim::FluvioSimulationImpl& e) { Manhole(e, 0).inflow += 0.01; }, "S0", "inflow"},
        UnnotedWrite{"NodeSurfaceAreaInStep", WriteAt::InflowExchange,
                     [](Sim::FluvioSimulationImpl& e) { Manhole(e, 0).oldSurfArea *= 2.0; }, "S0",
                     "oldSurfArea"}),
    [](const ::testing::TestParamInfo<UnnotedWrite>& paramInfo) {
        return std::string(paramInfo.param.name);
    });

} // namespace

#endif // FLUVIO_CHECK_MIRROR
