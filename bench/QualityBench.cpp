// Quality routing on the 10 000-pipe synthetic grid under the design storm with the dynamic wave: the same
// run with no pollutant, one and five, each with dry-weather and surface inflow concentrations at every
// manhole. The runs differ only by their pollutants, whose routing leaves the hydraulics unchanged, so the
// difference of their times is what the quality routing costs; reported per pollutant, per step and per
// conduit, and as a share of the run without pollutants. Heap allocations inside the steps are counted.
//
//   build/bench/QualityBench --benchmark_filter='Grid/10000'
//
// FLUVIO_BENCH_HOURS shortens the run; FLUVIO_BENCH_DUMP=file writes the end concentrations and balances.

#include "AllocationCounter.h"
#include "NetworkGenerator.h"
#include "StormRun.h"

#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/ISchmutzfracht.h>
#include <FluvioInterface/ISchmutzfrachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using Orvo::Fluvio::Bench::GeneratedNetwork;
using Orvo::Fluvio::Bench::NetworkLayout;

constexpr int SIMULATED_HOURS = 6; // FLUVIO_BENCH_HOURS may shorten it
constexpr double COURANT_FACTOR = 0.5;
constexpr uint64_t SEED = 20240601;
constexpr double DRY_WEATHER_CONC = 600.0; // mg/l
constexpr double SURFACE_CONC = 80.0;      // mg/l
constexpr double DECAY_PER_DAY = 0.3;

int SimulatedHours() {
    const char* hours = std::getenv("FLUVIO_BENCH_HOURS");
    return hours != nullptr && std::atoi(hours) > 0 ? std::atoi(hours) : SIMULATED_HOURS;
}

/// Writes each pollutant's balance and every manhole's end concentrations with full precision to the file
/// named by FLUVIO_BENCH_DUMP (one file per case: the name gets the pollutant count appended), so that two
/// builds can be compared bit for bit.
void DumpResults(const GeneratedNetwork& network,
                 const std::vector<std::shared_ptr<FluvioInterface::ISchmutzfrachtDTO>>& balances) {
    const char* path = std::getenv("FLUVIO_BENCH_DUMP");
    if (path == nullptr || balances.empty())
        return;
    const std::string name = std::string(path) + "." + std::to_string(balances.size());
    std::FILE* out = std::fopen(name.c_str(), "w");
    if (out == nullptr)
        return;
    for (const auto& b : balances) {
        std::fprintf(out, "balance %.17g %.17g %.17g %.17g %.17g %.17g\n", b->Gesamtabflussmasse(),
                     b->Reagiert(), b->Ueberstaumasse(), b->Anfangsmasse(), b->Restmasse(),
                     b->Massenfehler());
    }
    for (const auto& manhole : network.manholes) {
        std::fprintf(out, "node");
        for (int32_t p = 0; p < static_cast<int32_t>(balances.size()); ++p)
            std::fprintf(out, " %.17g", manhole->StoffkonzentrationGet(p));
        std::fprintf(out, "\n");
    }
    std::fclose(out);
}

// Wall time of the run without pollutants of each network size, for the cost of the others.
std::map<int64_t, double>& WallWithoutPollutants() {
    static std::map<int64_t, double> walls;
    return walls;
}

void RunQuality(benchmark::State& state) {
    const auto conduits = static_cast<int32_t>(state.range(0));
    const auto pollutants = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = std::make_unique<Orvo::Fluvio::Simulation::FluvioSimulation>();
        sim->Einheitensystem(FluvioInterface::EEinheitensystem::SI);
        std::vector<std::shared_ptr<FluvioInterface::ISchmutzfrachtDTO>> balances;
        for (int32_t p = 0; p < pollutants; ++p)
            balances.push_back(sim->Add(
                FluvioInterface::SchmutzfrachtRecord({L"Stoff" + std::to_wstring(p), DECAY_PER_DAY * p})));
        GeneratedNetwork network =
            Orvo::Fluvio::Bench::GenerateNetwork(*sim, NetworkLayout::Grid, conduits, SEED);
        // the concentrations stay on the nodes, so the host writes them once
        for (const auto& manhole : network.manholes) {
            for (int32_t p = 0; p < pollutants; ++p) {
                manhole->TrockenwetterGueteKonzentrationSet(p, DRY_WEATHER_CONC / (p + 1));
                manhole->OberflaecheGueteKonzentrationSet(p, SURFACE_CONC);
            }
        }
        Orvo::Fluvio::Bench::InitDynamicWaveRun(*sim, SimulatedHours(), COURANT_FACTOR);
        const auto run = Orvo::Fluvio::Bench::RunStorm(*sim, network, state);
        const int64_t steps = run.steps;
        const double wall = run.wall;
        const auto balance = sim->Bilanz();
        state.counters["conduits"] = network.conduitCount;
        state.counters["pollutants"] = pollutants;
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["wall_s"] = wall;
        state.counters["ns_per_step_conduit"] =
            1e9 * wall / static_cast<double>(steps) / network.conduitCount;
        state.counters["allocs_in_steps"] = static_cast<double>(Orvo::Fluvio::Bench::CountedAllocations());
        state.counters["continuity_pct"] = balance->Volumenfehler();
        if (pollutants == 0) {
            WallWithoutPollutants()[conduits] = wall;
        } else if (const auto base = WallWithoutPollutants().find(conduits);
                   base != WallWithoutPollutants().end()) {
            const double extra = (wall - base->second) / pollutants;
            state.counters["ns_per_step_conduit_pollutant"] =
                1e9 * extra / static_cast<double>(steps) / network.conduitCount;
            state.counters["share_per_pollutant"] = extra / base->second;
        }
        DumpResults(network, balances);
        if (!balances.empty()) {
            state.counters["mass_error_pct_first"] = balances.front()->Massenfehler();
            state.counters["mass_error_pct_last"] = balances.back()->Massenfehler();
        }
        sim.reset();
        state.ResumeTiming();
    }
}

// The run without pollutants comes first, so that the others can be measured against it.
void Cases(benchmark::internal::Benchmark* b) {
    for (const int64_t conduits : {1000, 10000}) {
        for (const int64_t pollutants : {0, 1, 5})
            b->Args({conduits, pollutants});
    }
    b->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

BENCHMARK(RunQuality)->Name("Grid")->Apply(Cases);

} // namespace

BENCHMARK_MAIN();
