#pragma once
// Networks built through the facade for the routing tests that look into the engine core while it runs:
// manholes, free outfalls and circular Manning pipes from the contract's value records, and the run start.

#include "routing/FluvioSimulationImpl.h"
#include "routing/PipeRecord.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/EProfiltyp.h>
#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/IRohrDTO.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace FluvioTest {

/// The facade with its engine core open to the test.
class InspectableSimulation : public Orvo::Fluvio::Simulation::FluvioSimulation {
public:
    using Orvo::Fluvio::Simulation::Simulation::Engine;
};

/// Start of every run: 2024-06-01 00:00 UTC.
inline FluvioInterface::CalendarTime RunStart() {
    using namespace std::chrono;
    return sys_days{year{2024} / June / 1};
}

/// Seconds from the run start to the time of a step event.
inline double SecondsSinceStart(const FluvioInterface::ITimeStepEventArgs& e) {
    return std::chrono::duration<double>(e.Zeit() - RunStart()).count();
}

/// A manhole with lid and ground `depth` metres above its invert.
inline std::shared_ptr<FluvioInterface::ISchachtDTO>
AddManhole(InspectableSimulation& sim, const std::wstring& name, double invert, double depth = 3.0) {
    FluvioInterface::Schacht s;
    s.Name = name;
    s.Sohlhoehe = invert;
    s.Deckelhoehe = invert + depth;
    s.Gelaendehoehe = invert + depth;
    return sim.Add(FluvioInterface::SchachtRecord(s));
}

/// A free outfall.
inline void AddOutfall(InspectableSimulation& sim, const std::wstring& name, double invert) {
    FluvioInterface::Auslass a;
    a.Name = name;
    a.Sohlhoehe = invert;
    sim.Add(FluvioInterface::AuslassRecord(a));
}

/// A pipe as PipeRecord describes it.
inline std::shared_ptr<FluvioInterface::IRohrDTO>
AddPipe(InspectableSimulation& sim, const std::wstring& name, const std::wstring& up,
        const std::wstring& down, double height, double length, double upInvert, double downInvert,
        int32_t barrels = 1, FluvioInterface::EProfiltyp profile = FluvioInterface::EProfiltyp::Kreis,
        std::optional<double> maxFlow = std::nullopt) {
    return sim.Add(FluvioInterface::RohrRecord(
        PipeRecord(name, up, down, height, length, upInvert, downInvert, barrels, profile, maxFlow)));
}

/// Dynamic wave options with the variable step: Courant factor 0.5, at least 0.5 s.
inline FluvioInterface::ParametersatzFluvio VariableStepDynamicWave() {
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
    options.VariablerZeitschritt = true;
    options.CourantFaktor = 0.5;
    options.MinimalerZeitschritt = 0.5;
    return options;
}

/// Hands the parameter sets of a run of `duration` from RunStart with steps of `step` seconds (the largest
/// step where it varies) to the simulation.
inline void InitRun(InspectableSimulation& sim, std::chrono::seconds duration, double step,
                    const FluvioInterface::ParametersatzFluvio& options) {
    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = RunStart();
    basis.SimulationEnde = RunStart() + duration;
    basis.SimulationZeitschritt = step;
    const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
    sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);
}

} // namespace FluvioTest
