#pragma once
// Whole-network fixture: manholes, circular pipes and outfalls built with the contract's value records
// through the facade, and hydrographs fed to nodes during GetInflowEvent.

#include "scenarios/CircleHydraulics.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IAuslassDTO.h>
#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IBilanzZeitschrittDTO.h>
#include <FluvioInterface/IErrorDTO.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IParametersatzZebev.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/IRohrDTO.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace FluvioTest {

/// Piecewise-linear flow [m3/s] over the time since the simulation start [s]; 0 before the first and after
/// the last row.
class Hydrograph {
public:
    /// @param rows (time [s], flow [m3/s]) with increasing times
    explicit Hydrograph(std::vector<std::pair<double, double>> rows) : rows_(std::move(rows)) {}

    /// A triangle rising from 0 at start to peak at peakTime and falling back to 0 at end.
    static Hydrograph Triangle(double start, double peakTime, double end, double peak) {
        return Hydrograph({{start, 0.0}, {peakTime, peak}, {end, 0.0}});
    }

    /// A constant flow from start to end (0 outside).
    static Hydrograph Block(double start, double end, double flow) {
        return Hydrograph({{start, flow}, {end, flow}});
    }

    /// Flow at time t [s].
    double operator()(double t) const {
        if (rows_.empty() || t < rows_.front().first || t > rows_.back().first) {
            return 0.0;
        }
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            const auto& [t0, q0] = rows_[i - 1];
            const auto& [t1, q1] = rows_[i];
            if (t <= t1) {
                return t1 > t0 ? q0 + (q1 - q0) * (t - t0) / (t1 - t0) : q1;
            }
        }
        return rows_.back().second;
    }

private:
    std::vector<std::pair<double, double>> rows_;
};

/// A facade in SI units with helpers to add elements, feed hydrographs and run a period from a fixed start.
class NetworkFixture {
public:
    /// Start of every fixture run: 2024-06-01 00:00 UTC.
    static FluvioInterface::CalendarTime Start() {
        using namespace std::chrono;
        return sys_days{year{2024} / June / 1};
    }

    NetworkFixture() = default;

    /// A manhole with lid and ground `depth` metres above its invert.
    std::shared_ptr<FluvioInterface::ISchachtDTO> AddManhole(const std::wstring& name, double invert,
                                                             double depth, bool pressureTight = false) {
        FluvioInterface::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = invert + depth;
        s.Gelaendehoehe = invert + depth;
        s.DruckdichterDeckel = pressureTight;
        return sim.Add(FluvioInterface::SchachtRecord(s));
    }

    /// An outfall of the given boundary type (free by default).
    std::shared_ptr<FluvioInterface::IAuslassDTO>
    AddOutfall(const std::wstring& name, double invert,
               FluvioInterface::EAuslasstyp type = FluvioInterface::EAuslasstyp::Frei,
               std::optional<double> fixedStage = std::nullopt) {
        FluvioInterface::Auslass o;
        o.Name = name;
        o.Sohlhoehe = invert;
        o.Typ = type;
        o.KonstanterWasserspiegel = fixedStage;
        return sim.Add(FluvioInterface::AuslassRecord(o));
    }

    /// A circular pipe of `diameter` metres with Manning roughness between two nodes.
    std::shared_ptr<FluvioInterface::IRohrDTO>
    AddCircularPipe(const std::wstring& name, const std::wstring& up, const std::wstring& down,
                    double diameter, double length, double upInvert, double downInvert,
                    double manningN = 0.013, int32_t barrels = 1) {
        FluvioInterface::Rohr r;
        r.Name = name;
        r.SchachtOben = up;
        r.SchachtUnten = down;
        r.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
        r.Geometrie1 = diameter;
        r.Laenge = length;
        r.Rauigkeitsbeiwert = manningN;
        r.Rauigkeitsansatz = false;
        r.SohlhoeheOben = upInvert;
        r.SohlhoeheUnten = downInvert;
        r.Anzahl = barrels;
        return sim.Add(FluvioInterface::RohrRecord(r));
    }

    /// Feeds the hydrograph as external inflow of the node in every step (evaluated at the step's end).
    void AddInflow(std::shared_ptr<FluvioInterface::INodeDTO> node, Hydrograph hydrograph) {
        inflows_.emplace_back(std::move(node), std::move(hydrograph));
    }

    /// Hands over a period of `duration` seconds from Start() with a fixed step and the given options.
    void Init(FluvioInterface::ERoutingModell model, double duration, double step,
              FluvioInterface::ParametersatzFluvio options = {}) {
        FluvioInterface::ParametersatzBasis basis;
        basis.SimulationAnfang = Start();
        basis.SimulationEnde = Start() + std::chrono::duration_cast<std::chrono::microseconds>(
                                             std::chrono::duration<double>(duration));
        basis.SimulationZeitschritt = step;
        options.RoutingModell = model;
        const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
        sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);
    }

    /// Replaces the routing model by the Zebev model (after Init).
    void SelectZebev() { sim.Init(FluvioInterface::ParametersatzZebevRecord()); }

    /// Called after every routing step with the event and the step's end time since the start [s].
    void OnTimeStep(std::function<void(FluvioInterface::ITimeStepEventArgs&, double)> handler) {
        stepHandlers_.push_back(std::move(handler));
    }

    /// Subscribes the inflow feed and the step handlers, then runs the simulation.
    void Run() {
        sim.GetInflowEvent() += [this](FluvioInterface::ITimeStepEventArgs& e) {
            const double t = SecondsSinceStart(e);
            for (auto& [node, hydrograph] : inflows_) {
                node->ExternerZufluss(hydrograph(t));
            }
            e.DatenGesetzt(true);
        };
        sim.TimeStepEvent() += [this](FluvioInterface::ITimeStepEventArgs& e) {
            ++steps;
            for (auto& handler : stepHandlers_) {
                handler(e, SecondsSinceStart(e));
            }
        };
        sim.Start();
    }

    /// Time of an event since Start() [s].
    static double SecondsSinceStart(const FluvioInterface::ITimeStepEventArgs& e) {
        return std::chrono::duration<double>(e.Zeit() - Start()).count();
    }

    Orvo::Fluvio::Simulation::FluvioSimulation sim;
    int steps = 0; ///< TimeStepEvents seen by Run

private:
    std::vector<std::pair<std::shared_ptr<FluvioInterface::INodeDTO>, Hydrograph>> inflows_;
    std::vector<std::function<void(FluvioInterface::ITimeStepEventArgs&, double)>> stepHandlers_;
};

} // namespace FluvioTest
