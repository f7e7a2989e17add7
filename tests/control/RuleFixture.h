#pragma once
// A small network for the rule tests, built through the facade in SI units: manholes S1 and S2, outfall A1,
// pipe R1 (S1 to S2), pipe "Pipe 12" and flow regulator Q1 (both S2 to A1), level regulator H1 (S1 to S2)
// and curves K1 (table and time series) and K2 (table only). Every message the engine raises is kept.

#include "control/Rule.h"
#include "routing/FluvioSimulationImpl.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IErrorDTO.h>
#include <FluvioInterface/IHRegler.h>
#include <FluvioInterface/IKurve.h>
#include <FluvioInterface/IQRegler.h>
#include <FluvioInterface/IRegel.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace ControlTest {

/// The facade with its engine core reachable.
class InspectableSimulation : public Orvo::Fluvio::Simulation::FluvioSimulation {
public:
    using Orvo::Fluvio::Simulation::Simulation::Engine;
};

/// One message as the host saw it.
struct SeenMessage {
    int64_t number;
    int32_t level;
    std::wstring text;
};

template <class Record>
Record PipeBetween(const std::wstring& name, const std::wstring& up, const std::wstring& down,
                   double upInvert, double downInvert) {
    Record r;
    r.Name = name;
    r.SchachtOben = up;
    r.SchachtUnten = down;
    r.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
    r.Geometrie1 = 0.5;
    r.Laenge = 100.0;
    r.Rauigkeitsbeiwert = 0.013;
    r.SohlhoeheOben = upInvert;
    r.SohlhoeheUnten = downInvert;
    return r;
}

class RuleNetwork {
public:
    RuleNetwork() {
        sim.ErrorEvent() += [this](FluvioInterface::ITimeStepEventArgs&) {
            const auto e = sim.Error();
            messages.push_back({e->Number(), static_cast<int32_t>(e->Level()), e->Message()});
        };
        AddManhole(L"S1", 100.0);
        AddManhole(L"S2", 99.5);
        FluvioInterface::Auslass a;
        a.Name = L"A1";
        a.Sohlhoehe = 99.0;
        (void)sim.Add(FluvioInterface::AuslassRecord(a));
        (void)sim.Add(FluvioInterface::RohrRecord(
            PipeBetween<FluvioInterface::Rohr>(L"R1", L"S1", L"S2", 100.0, 99.5)));
        (void)sim.Add(FluvioInterface::RohrRecord(
            PipeBetween<FluvioInterface::Rohr>(L"Pipe 12", L"S2", L"A1", 99.5, 99.0)));
        auto q = PipeBetween<FluvioInterface::QRegler>(L"Q1", L"S2", L"A1", 99.5, 99.0);
        q.Sollwert = 0.1;
        (void)sim.Add(FluvioInterface::QReglerRecord(q));
        auto h = PipeBetween<FluvioInterface::HRegler>(L"H1", L"S1", L"S2", 100.0, 99.5);
        (void)sim.Add(FluvioInterface::HReglerRecord(h));
        FluvioInterface::Kurve k1;
        k1.Name = L"K1";
        k1.Tabelle = FluvioInterface::Table{{0.0, 0.0}, {1.0, 0.5}};
        k1.Zeitreihe = FluvioInterface::TimeSeries{{std::chrono::duration<double>(0.0), 0.2},
                                                   {std::chrono::duration<double>(3600.0), 0.8}};
        sim.Add(FluvioInterface::KurveRecord(k1));
        FluvioInterface::Kurve k2;
        k2.Name = L"K2";
        k2.Tabelle = FluvioInterface::Table{{0.0, 1.0}};
        sim.Add(FluvioInterface::KurveRecord(k2));
    }

    /// Adds a rule and returns the engine's rule object.
    Orvo::Fluvio::Simulation::Rule& AddRule(const std::wstring& text, double priority = 0.0,
                                            const std::wstring& name = L"R") {
        sim.Add(FluvioInterface::RegelRecord({name, text, priority}));
        return *sim.Engine().rules.back();
    }

    void AddManhole(const std::wstring& name, double invert) {
        FluvioInterface::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = invert + 3.0;
        s.Gelaendehoehe = invert + 3.0;
        (void)sim.Add(FluvioInterface::SchachtRecord(s));
    }

    InspectableSimulation sim;
    std::vector<SeenMessage> messages;
};

} // namespace ControlTest
