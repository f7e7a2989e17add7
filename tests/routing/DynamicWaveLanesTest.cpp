// Plain circles and the free-surface depths of plain manholes solved four at a time in vector lanes give bit
// for bit what the one-by-one solution gives, over a whole run of a looped network that fills, surcharges,
// reverses flows and drains again.

#include "network/Conduit.h"
#include "network/Node.h"
#include "routing/DynamicWave.h"
#include "routing/FacadeNetwork.h"
#include "routing/FluvioSimulationImpl.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;

namespace {

using FluvioTest::AddManhole;
using FluvioTest::AddPipe;
using FluvioTest::InspectableSimulation;
using FluvioTest::RunStart;

struct LaneCase {
    const char* name;
    int32_t normalFlowCriterion;
    int32_t inertialDamping;
};

struct Recorded {
    std::vector<uint64_t> states; ///< bits of every conduit's and node's state after every step
    int64_t conduitUpdates = 0;
    int64_t laneUpdates = 0;
    int64_t nodeLaneUpdates = 0;
    int32_t fullPipes = 0;     ///< conduit states at full depth
    int32_t reversedFlows = 0; ///< conduit states with flow against the pipe
};

constexpr int32_t GRID = 4; // manholes per side

std::wstring Name(const wchar_t* prefix, int32_t i) {
    return prefix + std::to_wstring(i);
}

constexpr double GRID_DEPTH = 2.0;   // [m] from invert to lid
constexpr double PIPE_LENGTH = 60.0; // [m]

// A grid of manholes falling towards one corner, pipes to the right and downwards, some of them small enough
// to surcharge, one entering above the invert of its manhole, one twin; an outfall at the low corner.
Recorded RunGrid(const LaneCase& c, bool lanes) {
    InspectableSimulation sim;
    sim.Einheitensystem(FluvioInterface::EEinheitensystem::SI);
    const auto invert = [](int32_t row, int32_t col) { return 100.0 - 0.15 * (row + col); };
    std::vector<std::shared_ptr<FluvioInterface::ISchachtDTO>> inlets;
    for (int32_t row = 0; row < GRID; ++row) {
        for (int32_t col = 0; col < GRID; ++col) {
            auto manhole = AddManhole(sim, Name(L"S", row * GRID + col), invert(row, col), GRID_DEPTH);
            if (row + col <= 2) {
                inlets.push_back(manhole);
            }
        }
    }
    FluvioTest::AddOutfall(sim, L"A", invert(GRID, GRID - 1));
    int32_t pipe = 0;
    for (int32_t row = 0; row < GRID; ++row) {
        for (int32_t col = 0; col < GRID; ++col) {
            const int32_t i = row * GRID + col;
            const double diameter = (i % 3 == 0) ? 0.2 : 0.4;
            if (col + 1 < GRID) {
                const double drop = i == 5 ? 0.1 : 0.0; // enters its downstream manhole above the invert
                // one pipe has a flow limit
                AddPipe(sim, Name(L"R", pipe++), Name(L"S", i), Name(L"S", i + 1), diameter, PIPE_LENGTH,
                        invert(row, col), invert(row, col + 1) + drop, 1, FluvioInterface::EProfiltyp::Kreis,
                        i == 6 ? std::optional<double>(0.01) : std::nullopt);
            }
            if (row + 1 < GRID) {
                AddPipe(sim, Name(L"R", pipe++), Name(L"S", i), Name(L"S", i + GRID), diameter, PIPE_LENGTH,
                        invert(row, col), invert(row + 1, col), i == 2 ? 2 : 1);
            }
        }
    }
    AddPipe(sim, L"RA", Name(L"S", GRID * GRID - 1), L"A", 0.5, PIPE_LENGTH, invert(GRID - 1, GRID - 1),
            invert(GRID, GRID - 1));

    FluvioInterface::ParametersatzFluvio options = FluvioTest::VariableStepDynamicWave();
    options.GrenzabflussKriterium =
        static_cast<FluvioInterface::EAbflussGrenzkriterium>(c.normalFlowCriterion);
    FluvioTest::InitRun(sim, std::chrono::hours(2), 10.0, options);
    Sim::FluvioSimulationImpl& engine = sim.Engine();
    engine.options.inertialDamping = static_cast<Sim::ProjectOptions::InertialDampingType>(c.inertialDamping);
    auto& model = dynamic_cast<Sim::DynamicWave&>(*engine.routing);
    model.lanesAllowed = lanes;

    // a storm on the upper manholes that surcharges the small pipes, then a dry tail that drains the grid
    sim.GetInflowEvent() += [&inlets](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = FluvioTest::SecondsSinceStart(e);
        const double q = std::max(0.0, 0.08 * (1.0 - std::fabs(t - 1200.0) / 1200.0));
        for (const auto& inlet : inlets) {
            inlet->ExternerZufluss(q);
        }
        e.DatenGesetzt(true);
    };
    Recorded run;
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) {
        for (const Sim::Conduit* p : sim.Engine().conduits) {
            for (double v : {p->newFlow, p->newDepth, p->newVolume, p->dqdh, p->froude, p->surfArea1,
                             p->surfArea2, p->y1, p->y2}) {
                run.states.push_back(std::bit_cast<uint64_t>(v));
            }
            run.states.push_back(static_cast<uint64_t>(p->flowClass));
            run.fullPipes += p->newDepth >= p->xsect->yFull ? 1 : 0;
            run.reversedFlows += p->newFlow < 0.0 ? 1 : 0;
        }
        for (const Sim::Node* n : sim.Engine().nodes) {
            run.states.push_back(std::bit_cast<uint64_t>(n->newDepth));
            run.states.push_back(std::bit_cast<uint64_t>(n->newVolume));
        }
    };
    sim.Start();
    run.conduitUpdates = model.conduitUpdates;
    run.laneUpdates = model.laneUpdates;
    run.nodeLaneUpdates = model.nodeLaneUpdates;
    return run;
}

class CircleLanes : public ::testing::TestWithParam<LaneCase> {};

TEST_P(CircleLanes, WholeRunMatchesTheConduitByConduitSolutionBitForBit) {
    if (!Sim::DynamicWave::LanesSupported()) {
        GTEST_SKIP() << "the processor has no vector lanes of four doubles";
    }
    const Recorded alone = RunGrid(GetParam(), false);
    const Recorded lanes = RunGrid(GetParam(), true);
    EXPECT_EQ(alone.laneUpdates, 0);
    EXPECT_EQ(alone.nodeLaneUpdates, 0);
    EXPECT_GT(lanes.nodeLaneUpdates, 0) << "node depths must run in lanes";
    EXPECT_GT(lanes.laneUpdates, lanes.conduitUpdates / 2) << "most conduits must run in lanes";
    EXPECT_LT(lanes.laneUpdates, lanes.conduitUpdates) << "some conduits must leave the common path";
    EXPECT_EQ(lanes.conduitUpdates, alone.conduitUpdates);
    EXPECT_GT(alone.fullPipes, 0) << "the storm must fill pipes";
    EXPECT_GT(alone.reversedFlows, 0) << "the loops must turn flows round";
    ASSERT_EQ(lanes.states.size(), alone.states.size());
    const auto mismatch = std::mismatch(lanes.states.begin(), lanes.states.end(), alone.states.begin());
    EXPECT_TRUE(mismatch.first == lanes.states.end())
        << "first difference at value " << (mismatch.first - lanes.states.begin());
}

INSTANTIATE_TEST_SUITE_P(Options, CircleLanes,
                         ::testing::Values(LaneCase{"SlopeAndFroudeLimit", 2, 0},
                                           LaneCase{"SlopeLimit", 0, 1}, LaneCase{"FroudeLimit", 1, 2}),
                         [](const ::testing::TestParamInfo<LaneCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

} // namespace
