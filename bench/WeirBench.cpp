// Weirs: the cost of one weir update (the flow law the dynamic wave evaluates for every weir in every trial)
// for each kind of weir over a mix of free, drowned and surcharged levels, and a tree of 1 000 pipes with an
// overflow weir at every tenth manhole under the design storm of the dynamic wave benchmark.
//
//   build/bench/WeirBench --benchmark_filter='WeirUpdate'

#include "NetworkGenerator.h"

#include "network/Junction.h"
#include "network/Weir.h"
#include "routing/FluvioSimulationImpl.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ITimeStepEventArgs.h>
#include <FluvioInterface/IWehr.h>
#include <FluvioInterface/IWehrDTO.h>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace FI = FluvioInterface;
namespace Sim = Orvo::Fluvio::Simulation;
using Orvo::Fluvio::Bench::GeneratedNetwork;
using Orvo::Fluvio::Bench::NetworkLayout;

constexpr uint64_t SEED = 20240601;
constexpr int SIMULATED_HOURS = 3;
constexpr double COURANT_FACTOR = 0.5;
constexpr int WEIR_EVERY = 10; // manholes per overflow weir in the network case
constexpr int LEVELS = 64;

// The facade with the engine core in reach, for the manholes' names.
class BenchSimulation : public Sim::FluvioSimulation {
public:
    using Sim::Simulation::Engine;
};

FI::Wehr WeirOfKind(FI::EWehr kind) {
    FI::Wehr w;
    w.Name = L"W";
    w.SchachtOben = L"J1";
    w.SchachtUnten = L"J2";
    w.Schwellenhoehe = 1.0;
    w.Ueberfallbeiwert = 0.6;
    w.SeitenUeberfallbeiwert = 0.5;
    w.EndCon = 2.0;
    w.Typ = kind;
    w.Geometrie1 = 1.0;
    w.Geometrie2 = 2.0;
    if (kind == FI::EWehr::Trapezwehr) {
        w.Geometrie3 = 1.0;
        w.Geometrie4 = 0.5;
    }
    return w;
}

// One weir between two manholes, driven through a cycle of upstream and downstream levels from dry over
// free and drowned overflow to a surcharged opening.
void WeirUpdate(benchmark::State& state, FI::EWehr kind, bool flapGate) {
    Sim::FluvioSimulationImpl engine;
    engine.SetUnitSI();
    for (const auto& [name, invert] : {std::pair{L"J1", 0.0}, std::pair{L"J2", -1.0}}) {
        FI::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = invert + 5.0;
        s.Gelaendehoehe = s.Deckelhoehe;
        (new Sim::Junction(engine))->Init(FI::SchachtRecord(s));
    }
    FI::Wehr record = WeirOfKind(kind);
    record.Rueckschlagklappe = flapGate;
    auto* weir = new Sim::Weir(engine);
    weir->Init(FI::WehrRecord(record));
    weir->Validate();
    weir->InitState();
    weir->SetSetting(1.0);
    weir->tailwaterActs = true;
    std::array<double, LEVELS> up{};
    std::array<double, LEVELS> down{};
    for (int i = 0; i < LEVELS; ++i) {
        up[static_cast<std::size_t>(i)] = 0.05 * i;                // 0 to 3.15 m above J1's invert
        down[static_cast<std::size_t>(i)] = 1.9 + 0.03 * (i % 16); // J2 0.1 m below to 0.35 m above the crest
    }
    Sim::Node& n1 = *weir->node1;
    Sim::Node& n2 = *weir->node2;
    std::size_t i = 0;
    double sum = 0.0;
    for (auto _ : state) {
        n1.newDepth = up[i];
        n2.newDepth = down[i];
        sum += weir->GetInflow();
        benchmark::DoNotOptimize(sum);
        i = (i + 1) % LEVELS;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(WeirUpdate, Transverse, FI::EWehr::Querwehr, false);
BENCHMARK_CAPTURE(WeirUpdate, VNotch, FI::EWehr::Dreieckwehr, false);
BENCHMARK_CAPTURE(WeirUpdate, Trapezoidal, FI::EWehr::Trapezwehr, false);
BENCHMARK_CAPTURE(WeirUpdate, TransverseFlapGate, FI::EWehr::Querwehr, true);

// A generated tree whose every tenth manhole spills over a side weir 0.3 m above its invert to an outfall of
// its own. Reports the run's cost per step next to the overflow figures; the same tree without weirs is
// DynamicWaveBench's Tree/1000.
void OverflowTree(benchmark::State& state) {
    const auto conduits = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = std::make_unique<BenchSimulation>();
        sim->Einheitensystem(FI::EEinheitensystem::SI);
        GeneratedNetwork network =
            Orvo::Fluvio::Bench::GenerateNetwork(*sim, NetworkLayout::Tree, conduits, SEED);
        std::vector<std::shared_ptr<FI::IWehrDTO>> weirs;
        for (std::size_t m = 0; m < network.manholes.size(); m += WEIR_EVERY) {
            const double invert = network.manholes[m]->Wasserstand(); // empty before the run
            const std::wstring n = std::to_wstring(m);
            FI::Auslass a;
            a.Name = L"CSO" + n;
            a.Sohlhoehe = invert - 0.5;
            sim->Add(FI::AuslassRecord(a));
            FI::Wehr w = WeirOfKind(FI::EWehr::Streichwehr);
            w.Name = L"W" + n;
            w.SchachtOben = sim->Engine().nodes[m]->name;
            w.SchachtUnten = a.Name;
            w.Schwellenhoehe = invert + 0.3;
            w.EndCon = 0.0;
            weirs.push_back(sim->Add(FI::WehrRecord(w)));
        }
        Orvo::Fluvio::Bench::InitDynamicWaveRun(*sim, SIMULATED_HOURS, COURANT_FACTOR);
        sim->GetInflowEvent() += [&network](FI::ITimeStepEventArgs& e) {
            const double t =
                std::chrono::duration<double>(e.Zeit() - Orvo::Fluvio::Bench::BenchStartTime()).count();
            Orvo::Fluvio::Bench::WriteStormInflows(network, t);
            e.DatenGesetzt(true);
        };
        int64_t steps = 0;
        sim->TimeStepEvent() += [&steps](FI::ITimeStepEventArgs&) { ++steps; };
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        sim->Start();
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        const double wall = std::chrono::duration<double>(end - begin).count();
        const auto balance = sim->Bilanz();
        double spilled = 0.0;
        double events = 0.0;
        for (const auto& w : weirs) {
            spilled += w->Ueberlaufvolumen();
            events += w->AnzahlUeberlaufereignisse();
        }
        state.counters["conduits"] = network.conduitCount;
        state.counters["weirs"] = static_cast<double>(weirs.size());
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["trials_per_step"] = balance->DurchschnittIterationen();
        state.counters["us_per_step"] = 1e6 * wall / static_cast<double>(steps);
        state.counters["spilled_m3"] = spilled;
        state.counters["overflow_events"] = events;
        state.counters["continuity_pct"] = balance->Volumenfehler();
        sim.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(OverflowTree)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
