// Cost of the rule controller: 1 000 rules on a 10 000-pipe grid, evaluated alone in every step of a run
// and as part of whole dynamic wave runs beside the same run without rules.

#include "NetworkGenerator.h"
#include "control/Control.h"
#include "network/Link.h"
#include "network/Node.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Routing.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/EEinheitensystem.h>
#include <FluvioInterface/IKurve.h>
#include <FluvioInterface/IRegel.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace {

using Orvo::Fluvio::Bench::GeneratedNetwork;
using Orvo::Fluvio::Bench::NetworkLayout;
namespace Sim = Orvo::Fluvio::Simulation;

constexpr int32_t CONDUITS = 10000;
constexpr int HOURS = 2;
constexpr double COURANT_FACTOR = 0.5;
constexpr uint64_t SEED = 20240601;

class BenchSimulation : public Sim::FluvioSimulation {
public:
    using Sim::Simulation::Engine;
};

/// Adds rules of the kinds an operator writes, on random manholes and pipes: level thresholds with a time
/// window and an ELSE part, conditions joined by OR with a curve action, and PID actions.
void AddRules(BenchSimulation& sim, int32_t count) {
    const Sim::FluvioSimulationImpl& engine = sim.Engine();
    FluvioInterface::Kurve curve;
    curve.Name = L"K";
    curve.Tabelle = FluvioInterface::Table{{0.0, 1.0}, {0.5, 0.6}, {1.0, 0.2}};
    sim.Add(FluvioInterface::KurveRecord(curve));
    std::mt19937_64 random(SEED);
    std::uniform_int_distribution<std::size_t> node(0, engine.nodes.size() - 1);
    std::uniform_int_distribution<std::size_t> link(0, engine.links.size() - 1);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> priority(0, 3);
    const auto name = [](const Sim::NetObject* o) { return L"\"" + std::wstring(o->name) + L"\""; };
    for (int32_t i = 0; i < count; ++i) {
        const std::wstring n = name(engine.nodes[node(random)]);
        const std::wstring l = name(engine.links[link(random)]);
        std::wstring text;
        switch (kind(random)) {
        case 0:
        case 1:
        case 2:
            text = L"IF NODE " + n + L" DEPTH > 0.3 AND SIMULATION CLOCKTIME >= 00:30:00 THEN LINK " + l +
                   L" SETTING = 0.5 ELSE LINK " + l + L" SETTING = 1";
            break;
        case 3:
            text = L"IF NODE " + n + L" DEPTH > 0.2 OR LINK " + l + L" FLOW > 0.05 THEN LINK " + l +
                   L" SETTING = CURVE K";
            break;
        default:
            text = L"IF NODE " + n + L" DEPTH <> 0.25 THEN LINK " + l + L" SETTING = PID -0.5 10 0";
            break;
        }
        sim.Add(FluvioInterface::RegelRecord({L"Rule" + std::to_wstring(i), text, double(priority(random))}));
    }
}

struct Run {
    std::unique_ptr<BenchSimulation> sim;
    GeneratedNetwork network;
};

Run BuildRun(int32_t rules) {
    Run run;
    run.sim = std::make_unique<BenchSimulation>();
    run.sim->Einheitensystem(FluvioInterface::EEinheitensystem::SI);
    run.network = Orvo::Fluvio::Bench::GenerateNetwork(*run.sim, NetworkLayout::Grid, CONDUITS, SEED);
    AddRules(*run.sim, rules);
    Orvo::Fluvio::Bench::InitDynamicWaveRun(*run.sim, HOURS, COURANT_FACTOR);
    const GeneratedNetwork* network = &run.network;
    run.sim->GetInflowEvent() += [network](FluvioInterface::ITimeStepEventArgs& e) {
        const double t =
            std::chrono::duration<double>(e.Zeit() - Orvo::Fluvio::Bench::BenchStartTime()).count();
        Orvo::Fluvio::Bench::WriteStormInflows(*network, t);
        e.DatenGesetzt(true);
    };
    return run;
}

// A whole run of the grid with and without the rules: the difference per step is what the rules cost inside
// the routing step, evaluation and the setting changes of the links included, but on a shared machine it
// drowns in the noise of the step. So after every step the controller evaluates the rules once more, timed,
// in the caches the solver's step just left, as the routing step finds them (the second evaluation advances
// the PID errors once more, which changes settings only, not the hydraulics of these pipes).
void RunWithRules(benchmark::State& state) {
    const auto rules = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Run run = BuildRun(rules);
        int64_t steps = 0;
        double evaluateSeconds = 0.0;
        Sim::FluvioSimulationImpl& engine = run.sim->Engine();
        run.sim->TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) {
            ++steps;
            const auto begin = std::chrono::steady_clock::now();
            const double elapsed = engine.routing->elapsedTime / 86400000.0;
            (void)engine.control->Evaluate(Sim::DateTime(engine.startTime.value + elapsed), elapsed,
                                           engine.routing->routingStep / 86400.0);
            evaluateSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        };
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        run.sim->Start();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        state.counters["rules"] = rules;
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["us_per_step"] = 1e6 * (wall - evaluateSeconds) / static_cast<double>(steps);
        state.counters["evaluate_us_per_step"] = 1e6 * evaluateSeconds / static_cast<double>(steps);
        state.counters["evaluate_share_of_step"] = evaluateSeconds / (wall - evaluateSeconds);
        state.counters["continuity_pct"] = run.sim->Bilanz()->Volumenfehler();
        run.sim.reset();
        state.ResumeTiming();
    }
}

// The controller alone on the state a run left, one evaluation per iteration with the clock advancing by a
// step, so that the clock conditions change their answers as in a run.
void Evaluate(benchmark::State& state) {
    const auto rules = static_cast<int32_t>(state.range(0));
    Run run = BuildRun(rules);
    run.sim->Start();
    Sim::FluvioSimulationImpl& engine = run.sim->Engine();
    Sim::Control& control = *engine.control;
    control.Prepare();
    const double dt = 10.0 / 86400.0;
    double elapsed = 0.0;
    int64_t changed = 0;
    for (auto _ : state) {
        changed += control.Evaluate(Sim::DateTime(engine.startTime.value + elapsed), elapsed, dt);
        elapsed += dt;
        if (elapsed > 1.0)
            elapsed = 0.0;
    }
    state.counters["rules"] = rules;
    state.counters["ns_per_rule"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * rules,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["changes_per_evaluation"] =
        static_cast<double>(changed) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(RunWithRules)->Arg(0)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Evaluate)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
