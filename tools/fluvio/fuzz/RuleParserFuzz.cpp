// libFuzzer target of the rule parser. Every input, its bytes taken as characters, is added as a rule text
// to a small network; the oracle fails when adding throws anything but the refusal of keywords out of
// order, when a refused rule keeps clauses, or when a run with the rule does not finish with a finite
// balance although no fatal message was raised.

#include "control/Rule.h"
#include "routing/FluvioSimulationImpl.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IKurve.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IQRegler.h>
#include <FluvioInterface/IRegel.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

namespace Sim = Orvo::Fluvio::Simulation;

class ProbedSimulation : public Sim::FluvioSimulation {
public:
    using Sim::Simulation::Engine;
};

// Longest text looked at, and how long a run with the rule lasts.
constexpr std::size_t kLongestText = 4096;
constexpr auto kPeriod = std::chrono::minutes(5);
constexpr double kStep = 10.0; // [s]

void Fail(const char* what) {
    std::fprintf(stderr, "oracle: %s\n", what);
    std::abort();
}

template <class Record> Record Pipe(const wchar_t* name, const wchar_t* up, const wchar_t* down) {
    Record r;
    r.Name = name;
    r.SchachtOben = up;
    r.SchachtUnten = down;
    r.Geometrie1 = 0.5;
    r.Laenge = 100.0;
    r.Rauigkeitsbeiwert = 0.013;
    r.SohlhoeheOben = up[0] == L'S' && up[1] == L'1' ? 100.0 : 99.8;
    r.SohlhoeheUnten = down[0] == L'A' ? 99.5 : 99.8;
    return r;
}

// Manholes S1 and S2, outfall A1, pipe R1 (S1-S2), flow regulator Q1 and level regulator H1 (S2-A1),
// curve K with a table and a time series: every kind of element and value a rule can name.
std::shared_ptr<FluvioInterface::ISchachtDTO> AddNetwork(ProbedSimulation& sim) {
    std::shared_ptr<FluvioInterface::ISchachtDTO> first;
    for (const auto& [name, invert] : {std::pair{L"S1", 100.0}, std::pair{L"S2", 99.8}}) {
        FluvioInterface::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = invert + 2.0;
        s.Gelaendehoehe = invert + 2.0;
        auto dto = sim.Add(FluvioInterface::SchachtRecord(s));
        if (!first)
            first = dto;
    }
    FluvioInterface::Auslass a;
    a.Name = L"A1";
    a.Sohlhoehe = 99.5;
    (void)sim.Add(FluvioInterface::AuslassRecord(a));
    (void)sim.Add(FluvioInterface::RohrRecord(Pipe<FluvioInterface::Rohr>(L"R1", L"S1", L"S2")));
    auto q = Pipe<FluvioInterface::QRegler>(L"Q1", L"S2", L"A1");
    q.Sollwert = 0.05;
    (void)sim.Add(FluvioInterface::QReglerRecord(q));
    auto h = Pipe<FluvioInterface::HRegler>(L"H1", L"S2", L"A1");
    h.Sollwert = 0.2;
    (void)sim.Add(FluvioInterface::HReglerRecord(h));
    FluvioInterface::Kurve k;
    k.Name = L"K";
    k.Tabelle = FluvioInterface::Table{{0.0, 0.0}, {1.0, 1.0}};
    k.Zeitreihe = FluvioInterface::TimeSeries{{std::chrono::duration<double>(0.0), 0.5},
                                              {std::chrono::duration<double>(120.0), 1.0}};
    sim.Add(FluvioInterface::KurveRecord(k));
    return first;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kLongestText)
        return 0;
    std::wstring text;
    for (std::size_t i = 0; i < size; ++i)
        text.push_back(static_cast<wchar_t>(data[i]));

    ProbedSimulation sim;
    sim.Einheitensystem(FluvioInterface::EEinheitensystem::SI);
    auto s1 = AddNetwork(sim);
    try {
        sim.Add(FluvioInterface::RegelRecord({L"F", text, 1.0}));
    } catch (const FluvioInterface::FluvioInvalidOperationException&) {
        const Sim::Rule& rule = *sim.Engine().rules.back();
        if (!rule.premises.empty() || !rule.thenActions.empty() || !rule.elseActions.empty())
            Fail("a refused rule keeps clauses");
        return 0;
    } catch (...) {
        Fail("adding a rule threw something else than the refusal of its text");
    }

    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};
    basis.SimulationEnde = basis.SimulationAnfang + kPeriod;
    basis.SimulationZeitschritt = kStep;
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
    const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
    sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);
    sim.GetInflowEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        s1->ExternerZufluss(0.1);
        e.DatenGesetzt(true);
    };
    bool finished = false;
    sim.FinishEvent() += [&](FluvioInterface::ITimeStepEventArgs&) { finished = true; };
    const bool fatal = sim.Engine().LevelCount(FluvioInterface::ErrorLevel::Fatal) > 0;
    sim.Start();
    if (!fatal && !finished)
        Fail("a run with a rule that raised no fatal message did not finish");
    if (finished && !std::isfinite(sim.Bilanz()->Volumenfehler()))
        Fail("a finished run has a non-finite balance");
    return 0;
}
