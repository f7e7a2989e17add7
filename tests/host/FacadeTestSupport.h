#pragma once
// Shared helpers of the facade tests: a facade that exposes its engine core, parameter sets for short
// periods and a recorder of the events a run raises.

#include "routing/FluvioSimulationImpl.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FacadeTest {

using FluvioInterface::CalendarTime;
using FluvioInterface::ETimeStep;

/// The facade with its engine core reachable, so that a test can inspect what a facade call did.
class ProbedSimulation : public Orvo::Fluvio::Simulation::FluvioSimulation {
public:
    using Simulation::Engine;
};

/// 2024-01-01 00:00 as the contract's calendar value.
inline CalendarTime StartOfPeriod() {
    using namespace std::chrono;
    return CalendarTime{sys_days{year{2024} / January / 1}};
}

/// A period of the given length from StartOfPeriod with the given step.
inline FluvioInterface::ParametersatzBasisRecord Period(double seconds, double step) {
    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = StartOfPeriod();
    basis.SimulationEnde = StartOfPeriod() + std::chrono::duration_cast<std::chrono::microseconds>(
                                                 std::chrono::duration<double>(seconds));
    basis.SimulationZeitschritt = step;
    return FluvioInterface::ParametersatzBasisRecord(basis);
}

/// Options of a steady-flow run with a fixed step and nothing else switched on.
inline FluvioInterface::ParametersatzFluvio SteadyOptions() {
    FluvioInterface::ParametersatzFluvio fluvio;
    fluvio.RoutingModell = FluvioInterface::ERoutingModell::Stationaer;
    return fluvio;
}

/// One manhole draining through one pipe into an outfall, in SI units.
struct SmallNetwork {
    std::shared_ptr<FluvioInterface::ISchachtDTO> manhole;
    std::shared_ptr<FluvioInterface::IRohrDTO> pipe;
    std::shared_ptr<FluvioInterface::IAuslassDTO> outfall;
};

/// Adds manhole S1 (invert 100 m, lid and ground 102 m), outfall A1 (invert 99 m) and pipe R1 between them
/// (DN 300, 100 m, Manning n 0.013); the pipe's upper node name can be replaced to break the network.
inline SmallNetwork AddSmallNetwork(FluvioInterface::IFluvioSimulation& sim,
                                    std::optional<double> initialLevel = std::nullopt,
                                    const std::wstring& upperNode = L"S1") {
    SmallNetwork net;
    FluvioInterface::Schacht s;
    s.Name = L"S1";
    s.Sohlhoehe = 100.0;
    s.Deckelhoehe = 102.0;
    s.Gelaendehoehe = 102.0;
    s.Anfangswasserstand = initialLevel;
    net.manhole = sim.Add(FluvioInterface::SchachtRecord(s));
    FluvioInterface::Auslass a;
    a.Name = L"A1";
    a.Sohlhoehe = 99.0;
    net.outfall = sim.Add(FluvioInterface::AuslassRecord(a));
    FluvioInterface::Rohr r;
    r.Name = L"R1";
    r.SchachtOben = upperNode;
    r.SchachtUnten = L"A1";
    r.Geometrie1 = 0.3;
    r.Laenge = 100.0;
    r.Rauigkeitsbeiwert = 0.013;
    r.SohlhoeheOben = 100.0;
    r.SohlhoeheUnten = 99.0;
    net.pipe = sim.Add(FluvioInterface::RohrRecord(r));
    return net;
}

/// Seconds between two calendar values.
inline double SecondsBetween(CalendarTime later, CalendarTime earlier) {
    return std::chrono::duration<double>(later - earlier).count();
}

/// One raising of an event as a subscriber saw it.
struct SeenEvent {
    ETimeStep type;
    int64_t step;
    double secondsFromStart; // Zeit relative to StartOfPeriod
    bool dryWeather;
};

/// Subscribes to all six events of a facade and keeps what each raising carried, in order.
class EventLog {
public:
    explicit EventLog(FluvioInterface::IFluvioSimulation& sim) {
        auto keep = [this](FluvioInterface::ITimeStepEventArgs& e) {
            events.push_back({e.EventType(), e.Step(), SecondsBetween(e.Zeit(), StartOfPeriod()),
                              e.Trockenwetterinitialisierung()});
        };
        sim.HotStartEvent() += keep;
        sim.GetInflowEvent() += keep;
        sim.TimeStepEvent() += keep;
        sim.FinishDryWeatherEvent() += keep;
        sim.FinishEvent() += keep;
        sim.ErrorEvent() += [this](FluvioInterface::ITimeStepEventArgs& e) {
            errors.push_back({e.EventType(), e.Step(), SecondsBetween(e.Zeit(), StartOfPeriod()),
                              e.Trockenwetterinitialisierung()});
        };
    }

    /// The events of one kind, in order.
    std::vector<SeenEvent> Of(ETimeStep type) const {
        std::vector<SeenEvent> found;
        for (const auto& e : events)
            if (e.type == type)
                found.push_back(e);
        return found;
    }

    std::vector<SeenEvent> events; ///< every event but ErrorEvent
    std::vector<SeenEvent> errors; ///< ErrorEvent raisings
};

} // namespace FacadeTest
