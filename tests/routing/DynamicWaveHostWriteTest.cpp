// Host writes between the steps of the dynamic wave: the step length and the flows of the next step follow
// what a host wrote through the result records exactly as when the model reads every element object at the
// start of a step, and a run without writes is the same either way.

#include "network/Link.h"
#include "network/Node.h"
#include "routing/DynamicWave.h"
#include "routing/FacadeNetwork.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohrDTO.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Sim = Orvo::Fluvio::Simulation;

using FluvioTest::InspectableSimulation;
using FluvioTest::RunStart;

/// The dynamic wave that forgets after every step that its arrays match the element objects, so that every
/// step starts from the objects.
class ObjectsOnlyDynamicWave : public Sim::DynamicWave {
public:
    using Sim::DynamicWave::DynamicWave;
    int FlowExecute() override {
        const int trials = Sim::DynamicWave::FlowExecute();
        lastWriteBack.generation.reset();
        return trials;
    }
};

/// The records of a chain of two pipes from a manhole through a second one to a free outfall.
struct ChainRecords {
    std::shared_ptr<FluvioInterface::ISchachtDTO> up;
    std::shared_ptr<FluvioInterface::ISchachtDTO> mid;
    std::shared_ptr<FluvioInterface::IRohrDTO> first;
};

/// What the host does after a step, given the number of the step.
using HostWrite = std::function<void(int step, ChainRecords& chain)>;

/// Step lengths and the end state of every element of a run.
struct RunResult {
    std::vector<double> stepLengths;
    std::vector<double> endState;
};

constexpr double PIPE_LENGTH = 60.0; // [m]
constexpr double PIPE_FALL = 0.2;    // [m]

RunResult RunChain(bool objectsOnly, const HostWrite& write) {
    InspectableSimulation sim;
    ChainRecords chain;
    chain.up = FluvioTest::AddManhole(sim, L"S0", 100.4);
    chain.mid = FluvioTest::AddManhole(sim, L"S1", 100.2);
    FluvioTest::AddOutfall(sim, L"A", 100.0);
    chain.first = FluvioTest::AddPipe(sim, L"R0", L"S0", L"S1", 0.4, PIPE_LENGTH, 100.4, 100.4 - PIPE_FALL);
    FluvioTest::AddPipe(sim, L"R1", L"S1", L"A", 0.4, PIPE_LENGTH, 100.2, 100.2 - PIPE_FALL);

    FluvioTest::InitRun(sim, std::chrono::minutes(20), 20.0, FluvioTest::VariableStepDynamicWave());
    Sim::FluvioSimulationImpl& engine = sim.Engine();
    if (objectsOnly) {
        engine.routing = std::make_unique<ObjectsOnlyDynamicWave>(engine);
        engine.routing->fixedStep = engine.routeStep;
    }

    sim.GetInflowEvent() += [&chain](FluvioInterface::ITimeStepEventArgs& e) {
        chain.up->ExternerZufluss(0.08);
        e.DatenGesetzt(true);
    };
    RunResult result;
    int step = 0;
    double previous = 0.0;
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = FluvioTest::SecondsSinceStart(e);
        result.stepLengths.push_back(t - previous);
        previous = t;
        if (write) {
            write(++step, chain);
        }
    };
    sim.Start();

    for (const Sim::Node* n : engine.nodes) {
        result.endState.insert(result.endState.end(),
                               {n->newDepth, n->newVolume, n->stats.maxDepth, n->stats.courantCount});
    }
    for (const Sim::Link* l : engine.links) {
        result.endState.insert(result.endState.end(), {l->newFlow, l->oldFlow, l->newDepth, l->newVolume,
                                                       l->froude, l->stats.maxFlow, l->stats.courantCount});
    }
    return result;
}

struct WriteCase {
    const char* name;
    HostWrite write;
};

// Writes in the steady flow of the chain, where the first pipe's Courant time limits the step and its flow
// is below the normal flow.
bool SteadyFlowStep(int step) {
    return step == 45 || step == 90;
}

class DynamicWaveHostWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(DynamicWaveHostWrite, NextStepSeesTheWriteAsFromTheObjects) {
    const HostWrite& write = GetParam().write;
    const RunResult reference = RunChain(true, write);
    const RunResult result = RunChain(false, write);
    ASSERT_EQ(result.stepLengths.size(), reference.stepLengths.size());
    for (std::size_t k = 0; k < reference.stepLengths.size(); ++k) {
        ASSERT_EQ(result.stepLengths[k], reference.stepLengths[k]) << "step " << k + 1;
    }
    EXPECT_EQ(result.endState, reference.endState);
    // the write has to matter, else the comparison shows nothing
    const RunResult unwritten = RunChain(true, {});
    EXPECT_NE(reference.stepLengths, unwritten.stepLengths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicWaveHostWrite,
    ::testing::Values(WriteCase{"ConduitFlow",
                                [](int step, ChainRecords& chain) {
                                    if (SteadyFlowStep(step)) {
                                        chain.first->Durchfluss(0.25 * chain.first->Durchfluss());
                                    }
                                }},
                      WriteCase{"ConduitVolume",
                                [](int step, ChainRecords& chain) {
                                    if (SteadyFlowStep(step)) {
                                        chain.first->Volumen(0.1 * chain.first->Volumen());
                                    }
                                }},
                      // the rising depth of the upper manhole limits the second step unless it is emptied
                      WriteCase{"NodeLevel",
                                [](int step, ChainRecords& chain) {
                                    if (step == 1) {
                                        chain.up->Wasserstand(100.4);
                                    }
                                }}),
    [](const ::testing::TestParamInfo<WriteCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(DynamicWaveWithoutHostWrites, RunIsTheSameAsFromTheObjects) {
    const RunResult reference = RunChain(true, {});
    const RunResult result = RunChain(false, {});
    EXPECT_EQ(result.stepLengths, reference.stepLengths);
    EXPECT_EQ(result.endState, reference.endState);
}

} // namespace
