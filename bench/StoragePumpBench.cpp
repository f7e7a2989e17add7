// Storage tanks and pump stations under the dynamic wave: tree districts of 1 000 pipes whose collectors end
// in a tank emptied by a step pump into the receiving water, next to the same districts ending in free
// outfalls; and the same network with many stand-alone stations, so that the cost of one station update per
// step shows beside that of a conduit. ns_per_step_station is the difference of the two runs per station:
// telling with the thousand stand-alone stations, within the noise of the machine with one per district.
//
//   build/rel/bench/StoragePumpBench --benchmark_filter='Districts/10000'

#include "NetworkGenerator.h"

#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IPumpe.h>
#include <FluvioInterface/IPumpeDTO.h>
#include <FluvioInterface/ISpeicherschacht.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace FI = FluvioInterface;
using Orvo::Fluvio::Bench::GeneratedNetwork;
using Orvo::Fluvio::Bench::NetworkLayout;

constexpr int SIMULATED_HOURS = 6;
constexpr double COURANT_FACTOR = 0.5;
constexpr uint64_t SEED = 20240601;

// A district's tank: 2000 m² from 2 m below the collector's end to 4 m above it; the pump starts 0.8 m above
// the tank invert, stops below 0.3 m and steps up to the district's design peak.
constexpr double TANK_AREA = 2000.0;
constexpr double TANK_DROP = 2.0;
constexpr double TANK_HEIGHT = 6.0;
constexpr double LIFT = 5.0; // receiving water above the collector's end [m]
constexpr double PUMP_ON = 0.8;
constexpr double PUMP_OFF = 0.3;
const FI::Table DISTRICT_STEPS{{0.0, 0.5}, {1.0, 1.5}, {1.8, 2.5}};

// A stand-alone station: a wet well of 20 m² with its own catchment of 2000 m², emptied in steps.
constexpr double WELL_AREA = 20.0;
constexpr double WELL_CATCHMENT = 2000.0;
const FI::Table WELL_STEPS{{0.0, 0.005}, {1.0, 0.02}};

/// Forwards every call to a facade but turns each outfall into a tank of the same name, so that a generated
/// district drains into its pump station; the tanks are kept with their inverts.
class TankAtEveryOutfall final : public FI::IFluvioSimulation {
public:
    explicit TankAtEveryOutfall(FI::IFluvioSimulation& target) : sim(target) {}

    struct Tank {
        std::wstring name;
        double invert = 0.0; ///< invert of the outfall it replaces [m]
        std::shared_ptr<FI::ISpeicherschachtDTO> result;
    };
    std::vector<Tank> tanks;

    std::shared_ptr<FI::IAuslassDTO> Add(const FI::IAuslass& record) override {
        FI::Speicherschacht s;
        s.Name = record.Name();
        s.Sohlhoehe = record.Sohlhoehe() - TANK_DROP;
        s.HoeheVollfuellung = s.Sohlhoehe + TANK_HEIGHT;
        s.Typ = FI::ESpeicherschacht::Funktional;
        s.Exponent = 0.0;
        s.Koeffizient = 0.0;
        s.Konstante = TANK_AREA;
        tanks.push_back({s.Name, record.Sohlhoehe(), sim.Add(FI::SpeicherschachtRecord(s))});
        return nullptr;
    }
    std::shared_ptr<FI::ISchachtDTO> Add(const FI::ISchacht& r) override { return sim.Add(r); }
    std::shared_ptr<FI::ISpeicherschachtDTO> Add(const FI::ISpeicherschacht& r) override {
        return sim.Add(r);
    }
    std::shared_ptr<FI::IAbzweigDTO> Add(const FI::IAbzweig& r) override { return sim.Add(r); }
    std::shared_ptr<FI::IRohrDTO> Add(const FI::IRohr& r) override { return sim.Add(r); }
    std::shared_ptr<FI::IPumpeDTO> Add(const FI::IPumpe& r) override { return sim.Add(r); }
    std::shared_ptr<FI::IWehrDTO> Add(const FI::IWehr& r) override { return sim.Add(r); }
    std::shared_ptr<FI::IGrundSeitenauslassDTO> Add(const FI::IGrundSeitenauslass& r) override {
        return sim.Add(r);
    }
    std::shared_ptr<FI::IDrosselDTO> Add(const FI::IDrossel& r) override { return sim.Add(r); }
    std::shared_ptr<FI::ISchieberDTO> Add(const FI::ISchieber& r) override { return sim.Add(r); }
    std::shared_ptr<FI::IQReglerDTO> Add(const FI::IQRegler& r) override { return sim.Add(r); }
    std::shared_ptr<FI::IHReglerDTO> Add(const FI::IHRegler& r) override { return sim.Add(r); }
    std::shared_ptr<FI::ISchmutzfrachtDTO> Add(const FI::ISchmutzfracht& r) override { return sim.Add(r); }
    std::shared_ptr<FI::ISonderprofilDTO> Add(const FI::ISonderprofil& r) override { return sim.Add(r); }
    void Add(const FI::IZeitmuster& r) override { sim.Add(r); }
    void Add(const FI::IKurve& r) override { sim.Add(r); }
    void Add(const FI::IRegel& r) override { sim.Add(r); }
    void Add(const FI::IAbwasserbehandlung& r) override { sim.Add(r); }
    void Einheitensystem(FI::EEinheitensystem value) override { sim.Einheitensystem(value); }
    void PerformanceHinweise(const FI::IPerformanceHinweise& hints) override {
        sim.PerformanceHinweise(hints);
    }
    std::shared_ptr<FI::IErrorDTO> Error() const override { return sim.Error(); }
    void Init(const FI::IParametersatzBasis& basis, const FI::IParametersatzFluvio* fluvio) override {
        sim.Init(basis, fluvio);
    }
    void Init(const FI::IParametersatzZebev& zebev) override { sim.Init(zebev); }
    void Start() override { sim.Start(); }
    void Close() override { sim.Close(); }
    bool PruefeNetztopologie() override { return sim.PruefeNetztopologie(); }
    double GetCourantTime() const override { return sim.GetCourantTime(); }
    void Validate() override { sim.Validate(); }
    std::shared_ptr<FI::IBilanzDTO> Bilanz() const override { return sim.Bilanz(); }
    std::shared_ptr<FI::IBilanzZeitschrittDTO> BilanzZeitschritt() const override {
        return sim.BilanzZeitschritt();
    }
    double MatheFunktion(const std::wstring& text) override { return sim.MatheFunktion(text); }
    FI::EventSubscription& TimeStepEvent() override { return sim.TimeStepEvent(); }
    FI::EventSubscription& FinishDryWeatherEvent() override { return sim.FinishDryWeatherEvent(); }
    FI::EventSubscription& FinishEvent() override { return sim.FinishEvent(); }
    FI::EventSubscription& GetInflowEvent() override { return sim.GetInflowEvent(); }
    FI::EventSubscription& HotStartEvent() override { return sim.HotStartEvent(); }
    FI::EventSubscription& ErrorEvent() override { return sim.ErrorEvent(); }

private:
    FI::IFluvioSimulation& sim;
};

/// Steps, relative to the tank invert, as levels of a tank with that invert.
FI::Table Levels(const FI::Table& steps, double invert) {
    FI::Table rows = steps;
    for (auto& row : rows)
        row.Key += invert;
    return rows;
}

std::shared_ptr<FI::IPumpeDTO> AddPumpStation(FI::IFluvioSimulation& sim, const std::wstring& tank,
                                              double tankInvert, double outfallInvert, const FI::Table& steps,
                                              const std::wstring& suffix) {
    FI::Auslass a;
    a.Name = L"O" + suffix;
    a.Sohlhoehe = outfallInvert;
    sim.Add(FI::AuslassRecord(a));
    FI::Pumpe p;
    p.Name = L"P" + suffix;
    p.SchachtOben = tank;
    p.SchachtUnten = a.Name;
    p.Typ = FI::EPumpentyp::WasserstandStufen;
    p.Einschalthoehe = tankInvert + PUMP_ON;
    p.Ausschalthoehe = tankInvert + PUMP_OFF;
    p.Tabelle = Levels(steps, tankInvert);
    return sim.Add(FI::PumpeRecord(p));
}

/// What one run measured.
struct Measured {
    double wall = 0.0;
    int64_t steps = 0;
    double continuity = 0.0;
    double pumped = 0.0;
    int32_t conduits = 0;
    int32_t stations = 0;
    double Step() const { return wall / static_cast<double>(steps); }
};

/// Runs the generated tree once: with districtStations its districts end in tanks with pump stations, and
/// wells stand-alone stations come beside the network.
Measured Run(int32_t conduits, bool districtStations, int32_t wells) {
    auto sim = std::make_unique<Orvo::Fluvio::Simulation::FluvioSimulation>();
    sim->Einheitensystem(FI::EEinheitensystem::SI);
    TankAtEveryOutfall proxy(*sim);
    FI::IFluvioSimulation& target = districtStations ? static_cast<FI::IFluvioSimulation&>(proxy) : *sim;
    const GeneratedNetwork network =
        Orvo::Fluvio::Bench::GenerateNetwork(target, NetworkLayout::Tree, conduits, SEED);
    std::vector<std::shared_ptr<FI::IPumpeDTO>> pumps;
    for (std::size_t k = 0; k < proxy.tanks.size(); ++k) {
        const auto& tank = proxy.tanks[k];
        pumps.push_back(AddPumpStation(*sim, tank.name, tank.invert - TANK_DROP, tank.invert + LIFT,
                                       DISTRICT_STEPS, L"D" + std::to_wstring(k)));
    }
    std::vector<std::shared_ptr<FI::ISpeicherschachtDTO>> wetWells;
    for (int32_t k = 0; k < wells; ++k) {
        FI::Speicherschacht s;
        s.Name = L"W" + std::to_wstring(k);
        s.Sohlhoehe = 90.0;
        s.HoeheVollfuellung = 95.0;
        s.Exponent = 0.0;
        s.Koeffizient = 0.0;
        s.Konstante = WELL_AREA;
        wetWells.push_back(sim->Add(FI::SpeicherschachtRecord(s)));
        pumps.push_back(
            AddPumpStation(*sim, s.Name, s.Sohlhoehe, 96.0, WELL_STEPS, L"W" + std::to_wstring(k)));
    }
    Orvo::Fluvio::Bench::InitDynamicWaveRun(*sim, SIMULATED_HOURS, COURANT_FACTOR);
    const auto start = Orvo::Fluvio::Bench::BenchStartTime();
    sim->GetInflowEvent() += [&](FI::ITimeStepEventArgs& e) {
        const double t = std::chrono::duration<double>(e.Zeit() - start).count();
        Orvo::Fluvio::Bench::WriteStormInflows(network, t);
        const double rain = Orvo::Fluvio::Bench::DesignStormIntensity(t);
        for (const auto& well : wetWells)
            well->ExternerZufluss(Orvo::Fluvio::Bench::DRY_WEATHER_FLOW + rain * WELL_CATCHMENT);
        e.DatenGesetzt(true);
    };
    Measured m;
    sim->TimeStepEvent() += [&m](FI::ITimeStepEventArgs&) { ++m.steps; };
    const auto begin = std::chrono::steady_clock::now();
    sim->Start();
    m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    m.continuity = sim->Bilanz()->Volumenfehler();
    for (const auto& pump : pumps)
        m.pumped += pump->Foerdervolumen();
    m.conduits = network.conduitCount;
    m.stations = static_cast<int32_t>(pumps.size());
    return m;
}

void Report(benchmark::State& state, const Measured& plain, const Measured& with) {
    state.counters["conduits"] = plain.conduits;
    state.counters["stations"] = with.stations;
    state.counters["steps_plain"] = static_cast<double>(plain.steps);
    state.counters["steps"] = static_cast<double>(with.steps);
    state.counters["us_per_step_plain"] = 1e6 * plain.Step();
    state.counters["us_per_step"] = 1e6 * with.Step();
    state.counters["ns_per_step_conduit"] = 1e9 * plain.Step() / plain.conduits;
    // a station is one storage node and one pump; its update runs in every trial of the step
    state.counters["ns_per_step_station"] = 1e9 * (with.Step() - plain.Step()) / with.stations;
    state.counters["continuity_pct_plain"] = plain.continuity;
    state.counters["continuity_pct"] = with.continuity;
    state.counters["pumped_m3"] = with.pumped;
}

// Every district drains into its tank, which its pump station empties into the receiving water.
void Districts(benchmark::State& state) {
    const auto conduits = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        const Measured plain = Run(conduits, false, 0);
        const Measured with = Run(conduits, true, 0);
        Report(state, plain, with);
    }
}

// The plain districts with a thousand stand-alone wet wells and pumps beside them.
void StandAlone(benchmark::State& state) {
    const auto conduits = static_cast<int32_t>(state.range(0));
    const auto wells = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        const Measured plain = Run(conduits, false, 0);
        const Measured with = Run(conduits, false, wells);
        Report(state, plain, with);
    }
}

BENCHMARK(Districts)->Arg(10000)->Arg(30000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(StandAlone)->Args({10000, 1000})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
