// Dynamic wave on synthetic sewer networks: trees and looped grids of 1 000 to 100 000 pipes under a design
// storm, 6 simulated hours with the variable step. Reports steps, trials, momentum solutions per second,
// memory per conduit and the heap allocations made inside the routing steps.
//
// Run one case per process so that the peak memory belongs to that case:
//   build/bench/DynamicWaveBench --benchmark_filter='Grid/10000'

#include "AllocationCounter.h"
#include "NetworkGenerator.h"
#include "StormRun.h"

#include "network/Link.h"
#include "network/Node.h"
#include "routing/DynamicWave.h"
#include "routing/FluvioSimulationImpl.h"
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
#include <fstream>
#include <memory>
#include <string>

namespace {

using Orvo::Fluvio::Bench::GeneratedNetwork;
using Orvo::Fluvio::Bench::NetworkLayout;
namespace Sim = Orvo::Fluvio::Simulation;

constexpr int SIMULATED_HOURS = 6; // FLUVIO_BENCH_HOURS may shorten it for quick profiles
constexpr double COURANT_FACTOR = 0.5;
constexpr uint64_t SEED = 20240601;
constexpr double KIB = 1024.0;

/// The facade with access to its engine core, for the solver's counters.
class BenchSimulation : public Sim::FluvioSimulation {
public:
    using Sim::Simulation::Engine;
};

/// The dynamic wave with a clock around its own work in each step: the step length and the trials.
class TimedDynamicWave : public Sim::DynamicWave {
public:
    using Sim::DynamicWave::DynamicWave;
    double GetRoutingStep() override {
        const auto begin = std::chrono::steady_clock::now();
        const double step = Sim::DynamicWave::GetRoutingStep();
        solverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return step;
    }
    int FlowExecute() override {
        const auto begin = std::chrono::steady_clock::now();
        const int trials = Sim::DynamicWave::FlowExecute();
        solverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return trials;
    }
    double solverSeconds = 0.0; ///< time spent in the model's own step work [s]
};

/// A line of /proc/self/status in kB (VmRSS, VmHWM).
double ProcStatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1));
        }
    }
    return 0.0;
}

/// Writes the end state and the statistics of every node and link with full precision to the file named by
/// FLUVIO_BENCH_DUMP, so that two builds can be compared bit for bit.
void DumpResults(const Sim::FluvioSimulationImpl& engine, const FluvioInterface::IBilanzDTO& balance) {
    const char* path = std::getenv("FLUVIO_BENCH_DUMP");
    if (path == nullptr) {
        return;
    }
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "balance %.17g %.17g %.17g\n", balance.Volumenfehler(),
                 balance.DurchschnittIterationen(), balance.DurchschnittlicherZeitschritt());
    for (const Sim::Node* n : engine.nodes) {
        std::fprintf(out, "node %.17g %.17g %.17g %.17g\n", n->newDepth, n->newVolume, n->stats.maxDepth,
                     n->stats.maxOverflow);
    }
    for (const Sim::Link* l : engine.links) {
        std::fprintf(out, "link %.17g %.17g %.17g %.17g %.17g %.17g %d\n", l->newFlow, l->newDepth, l->froude,
                     l->stats.maxFlow, l->stats.maxVelocity, l->stats.maxDepth,
                     static_cast<int>(l->flowClass));
    }
    std::fclose(out);
}

int SimulatedHours() {
    const char* hours = std::getenv("FLUVIO_BENCH_HOURS");
    return hours != nullptr && std::atoi(hours) > 0 ? std::atoi(hours) : SIMULATED_HOURS;
}

// FLUVIO_BENCH_LANES=0 solves every conduit alone, for a comparison with the lane solution.
bool LanesAllowed() {
    const char* lanes = std::getenv("FLUVIO_BENCH_LANES");
    return lanes == nullptr || std::atoi(lanes) != 0;
}

void RunNetwork(benchmark::State& state, NetworkLayout layout) {
    const auto conduits = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const double rssBefore = ProcStatusKiB("VmRSS");
        auto sim = std::make_unique<BenchSimulation>();
        sim->Einheitensystem(FluvioInterface::EEinheitensystem::SI);
        GeneratedNetwork network = Orvo::Fluvio::Bench::GenerateNetwork(*sim, layout, conduits, SEED);

        Orvo::Fluvio::Bench::InitDynamicWaveRun(*sim, SimulatedHours(), COURANT_FACTOR);
        // the same model as the engine core selects for the dynamic wave, with a clock around its work
        Sim::FluvioSimulationImpl& engine = sim->Engine();
        auto timed = std::make_unique<TimedDynamicWave>(engine);
        timed->lanesAllowed = LanesAllowed();
        engine.routing = std::move(timed);
        engine.routing->fixedStep = engine.routeStep;

        const auto run = Orvo::Fluvio::Bench::RunStorm(*sim, network, state);
        const int64_t steps = run.steps;
        const double wall = run.wall;
        const auto& model = dynamic_cast<const TimedDynamicWave&>(*sim->Engine().routing);
        const auto balance = sim->Bilanz();
        const auto updates = static_cast<double>(model.conduitUpdates);
        state.counters["conduits"] = network.conduitCount;
        state.counters["outfalls"] = network.outfallCount;
        state.counters["wall_s"] = wall;
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["trials_per_step"] = balance->DurchschnittIterationen();
        state.counters["mean_step_s"] = balance->DurchschnittlicherZeitschritt();
        state.counters["updates_per_s"] = updates / wall;
        state.counters["solver_s"] = model.solverSeconds;
        state.counters["solver_updates_per_s"] = updates / model.solverSeconds;
        state.counters["lane_share"] = static_cast<double>(model.laneUpdates) / updates;
        state.counters["us_per_step"] = 1e6 * wall / static_cast<double>(steps);
        state.counters["ns_per_step_conduit"] =
            1e9 * wall / static_cast<double>(steps) / network.conduitCount;
        state.counters["peak_rss_MiB"] = ProcStatusKiB("VmHWM") / KIB;
        state.counters["bytes_per_conduit"] =
            (ProcStatusKiB("VmHWM") - rssBefore) * KIB / network.conduitCount;
        state.counters["allocs_in_steps"] = static_cast<double>(Orvo::Fluvio::Bench::CountedAllocations());
        state.counters["continuity_pct"] = balance->Volumenfehler();
        state.counters["flooded_m3"] = balance->InternerAbfluss();
        state.counters["inflow_m3"] =
            balance->Oberflaechenzuflussvolumen() + balance->Trockenwetterzuflussvolumen();
        DumpResults(sim->Engine(), *balance);
        sim.reset();
        state.ResumeTiming();
    }
}

void Tree(benchmark::State& state) {
    RunNetwork(state, NetworkLayout::Tree);
}
void Grid(benchmark::State& state) {
    RunNetwork(state, NetworkLayout::Grid);
}

// The half-decades between the sizes show where the arrays and the element objects outgrow the caches, the
// largest how the time grows beyond them.
void Sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t conduits : {1000, 3000, 10000, 30000, 100000, 300000}) {
        b->Arg(conduits);
    }
    b->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

BENCHMARK(Tree)->Apply(Sizes);
BENCHMARK(Grid)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
