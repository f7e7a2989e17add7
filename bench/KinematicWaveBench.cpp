// Kinematic wave on the synthetic sewer trees of the dynamic wave benchmark: 1 000 to 100 000 pipes under
// the same design storm, 6 simulated hours with a fixed step. Reports the time per step and conduit, to be
// set beside the dynamic wave's, the mean iterations per link and the heap allocations inside the steps.
//
//   build/bench/KinematicWaveBench --benchmark_filter='Tree/10000'

#include "AllocationCounter.h"
#include "NetworkGenerator.h"
#include "StormRun.h"

#include "network/Conduit.h"
#include "network/Link.h"
#include "network/Node.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/KinematicWave.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Orvo::Fluvio::Bench::GeneratedNetwork;
using Orvo::Fluvio::Bench::NetworkLayout;
namespace Sim = Orvo::Fluvio::Simulation;

constexpr int SIMULATED_HOURS = 6; // FLUVIO_BENCH_HOURS may shorten it
constexpr uint64_t SEED = 20240601;
// The fixed step of the kinematic wave [s]; the dynamic wave benchmark varies its step up to MAX_STEP.
constexpr double KINEMATIC_STEP = 10.0;

/// The kinematic wave with a clock around its own work in each step.
class TimedKinematicWave : public Sim::KinematicWave {
public:
    using Sim::KinematicWave::KinematicWave;
    int FlowExecute() override {
        const auto begin = std::chrono::steady_clock::now();
        const int iterations = Sim::KinematicWave::FlowExecute();
        solverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return iterations;
    }
    double solverSeconds = 0.0; ///< time spent in the model's own step work [s]
};

class BenchSimulation : public Sim::FluvioSimulation {
public:
    using Sim::Simulation::Engine;
};

/// Writes the end state of every node and link and the balance to the file named by FLUVIO_BENCH_DUMP, so
/// that two builds can be compared bit for bit.
void DumpResults(const Sim::FluvioSimulationImpl& engine, const FluvioInterface::IBilanzDTO& balance) {
    const char* path = std::getenv("FLUVIO_BENCH_DUMP");
    if (path == nullptr) {
        return;
    }
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "balance %.17g %.17g\n", balance.Volumenfehler(), balance.DurchschnittIterationen());
    for (const Sim::Node* n : engine.nodes) {
        std::fprintf(out, "node %.17g %.17g %.17g\n", n->newDepth, n->newVolume, n->stats.maxDepth);
    }
    for (const Sim::Link* l : engine.links) {
        std::fprintf(out, "link %.17g %.17g %.17g %.17g\n", l->newFlow, l->newDepth, l->stats.maxFlow,
                     l->stats.maxDepth);
        const auto& s = l->stats;
        std::fprintf(out, "stats %.17g %.17g %.17g %.17g %.17g %.17g %d %.17g\n", s.maxVelocity, s.maxY1,
                     s.maxY2, s.flowVolume, s.flowDuration, s.maxFlowTime.value, s.stabilityIndex,
                     l->velocity);
        if (l->isConduit) {
            const auto* c = static_cast<const Sim::Conduit*>(l);
            std::fprintf(out, "conduit %.17g %.17g %.17g %.17g\n", c->q1, c->a1, c->q2, c->a2);
        }
    }
    std::fclose(out);
}

int SimulatedHours() {
    const char* hours = std::getenv("FLUVIO_BENCH_HOURS");
    return hours != nullptr && std::atoi(hours) > 0 ? std::atoi(hours) : SIMULATED_HOURS;
}

void InitKinematicRun(FluvioInterface::IFluvioSimulation& sim) {
    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = Orvo::Fluvio::Bench::BenchStartTime();
    basis.SimulationEnde = basis.SimulationAnfang + std::chrono::hours(SimulatedHours());
    basis.SimulationZeitschritt = KINEMATIC_STEP;
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = FluvioInterface::ERoutingModell::KinematischeWelle;
    const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
    sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);
}

void Tree(benchmark::State& state) {
    const auto conduits = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = std::make_unique<BenchSimulation>();
        sim->Einheitensystem(FluvioInterface::EEinheitensystem::SI);
        GeneratedNetwork network =
            Orvo::Fluvio::Bench::GenerateNetwork(*sim, NetworkLayout::Tree, conduits, SEED);
        InitKinematicRun(*sim);
        Sim::FluvioSimulationImpl& engine = sim->Engine();
        engine.routing = std::make_unique<TimedKinematicWave>(engine);
        engine.routing->fixedStep = engine.routeStep;

        const auto run = Orvo::Fluvio::Bench::RunStorm(*sim, network, state);
        const int64_t steps = run.steps;
        const double wall = run.wall;
        const auto& model = dynamic_cast<const TimedKinematicWave&>(*sim->Engine().routing);
        const auto balance = sim->Bilanz();
        DumpResults(sim->Engine(), *balance);
        state.counters["conduits"] = network.conduitCount;
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["wall_s"] = wall;
        state.counters["solver_s"] = model.solverSeconds;
        state.counters["iterations_per_link"] = balance->DurchschnittIterationen();
        state.counters["us_per_step"] = 1e6 * wall / static_cast<double>(steps);
        state.counters["ns_per_step_conduit"] =
            1e9 * wall / static_cast<double>(steps) / network.conduitCount;
        state.counters["solver_ns_per_step_conduit"] =
            1e9 * model.solverSeconds / static_cast<double>(steps) / network.conduitCount;
        state.counters["allocs_in_steps"] = static_cast<double>(Orvo::Fluvio::Bench::CountedAllocations());
        state.counters["continuity_pct"] = balance->Volumenfehler();
        state.counters["flooded_m3"] = balance->InternerAbfluss();
        sim.reset();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t conduits : {1000, 10000, 100000}) {
        b->Arg(conduits);
    }
    b->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

BENCHMARK(Tree)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
