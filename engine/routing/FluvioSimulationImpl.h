#pragma once
// The engine core: registry, error channel, options and owner of the routing model, the mass balance,
// the statistics and the rule controller; it drives a run step by step.

#include "host/CommunicationHandler.h"
#include "host/EngineLifetime.h"
#include "network/DateTime.h"
#include "network/ElementContext.h"
#include "network/ProjectOptions.h"
#include "network/RouteModelType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvo::Fluvio::Simulation {

class Routing;
class MassBalance;
class Statistic;
class Control;
class Profile;
class Node;

class FluvioSimulationImpl : public ElementContext, public CommunicationHandler {
public:
    /// Smallest Courant time before any conduit was seen [s].
    static constexpr double NoCourantTime = 99999999999.0;

    /// An empty engine with default options, a mass balance, statistics and a rule controller.
    FluvioSimulationImpl();
    /// Closes the engine, then destroys the routing model, balance, statistics and controller.
    ~FluvioSimulationImpl() override;

    /// Closes the routing model, destroys every engine object and invalidates all result records.
    void Close() override;

    /// Sets the period and the requested step [s]; a step of 0 becomes 5 s, one below 0.01 s becomes 0.01 s.
    void SetTime(DateTime start, DateTime end, double step);
    /// Replaces the routing model by a new one of this kind; no routing (3 or an unknown kind) leaves none.
    void SetRouting(RouteModelType model);
    /// Validates every link, then every node.
    void Validate();
    /// Sets the initial state of every node, then of every link.
    void InitStates();
    /// Sizes the pollutant vectors of every node, then of every link.
    void InitQual();
    /// Counts and performs one routing step; returns the routing model's result.
    int32_t ExecRouting();
    /// Validates every conduit and derives the step [s] from the smallest Courant time: whole seconds above
    /// 1 s, hundredths below, at least 0.01 s.
    void ComputeCourantStep();
    /// Validates the network and orders its links; true when every link could be ordered. Without a model
    /// of the host's choice the steady flow model serves; a chosen model the engine lacks is reported.
    bool PruefeNetztopologie();
    /// Runs the simulation: optional dry-weather pre-run, then the main loop.
    void Start();
    /// Raises GetInflowEvent for the step ending at time; true when the host set the inflows.
    bool RaiseExternalInflow(DateTime time);
    /// Raises HotStartEvent at the start time; returns the host's Stop answer.
    bool RaiseHotStartEvent();
    /// Reports message 114 once when the host asked for a routing model the engine does not have.
    void ReportMissingRouting();
    /// Adds the inflows the host wrote to one node to its lateral inflow and the step's budget rates.
    void ExchangeNodeInflow(Node& node);

    // The element context.
    const ProjectOptions& Options() const override { return options; }
    bool RaiseError(ErrorLevel level, MessageId id, std::wstring_view a1 = {},
                    std::wstring_view a2 = {}) override {
        return CommunicationHandler::RaiseError(level, id, a1, a2);
    }
    DateTime StartTime() const override { return startTime; }
    double RouteStep() const override { return routeStep; }
    double ElapsedTime() const override;
    const Profile* FindProfile(const std::wstring& profileName) const override;
    RoutingPolicy Policy() const override;

    /// Records that the state of an element was set outside a routing step (by the host through a result
    /// record, or by a new run), so that the routing model reads it from the element objects again.
    void NoteStateWrite() { ++stateGeneration; }

    bool statesInitialised = false; ///< the main run keeps the states of the pre-run
    bool routingRequested = false;  ///< the host chose a routing model through Init
    ProjectOptions options;
    std::unique_ptr<Routing> routing;
    std::unique_ptr<MassBalance> massBalance;
    std::unique_ptr<Statistic> statistics;
    std::unique_ptr<Control> control;
    DateTime endTime;
    double routeStep = 0.0;       ///< requested step [s]; 0 selects the Courant step
    int32_t dryWeatherSteps = 0;  ///< routing steps of the last pre-run
    double minCourantTime = 0.0;  ///< smallest conduit Courant time [s]
    bool degreesCounted = false;  ///< the outlet degrees of the nodes have been counted
    uint64_t stateGeneration = 0; ///< count of the writes NoteStateWrite recorded
    std::shared_ptr<EngineLifetime> lifetime = std::make_shared<EngineLifetime>();

private:
    bool preRunCompleted = false;        // the last pre-run had a model and left its states in place
    bool missingRoutingReported = false; // message 114 was raised for the requested model
    bool runAborted = false;             // the last run phase stopped on a state it cannot go on from
    bool runStarted = false; // a run went past the refusal test; the engine holds its end state and balance
    uint64_t checkedGeneration = ~uint64_t{0}; // the state write last looked at for non-finite numbers
    double preRunBound = 0.0;                  // loop bound of the running pre-run [ms]

    std::unique_ptr<Routing> CreateRouting(RouteModelType model);
    // Runs the dry-weather pre-run until the outflow is steady; true when the host asked to stop.
    bool DryWeatherInit();
    bool RaiseTimeStepEvent();
    bool RaiseFinishEvent();
    bool RaiseFinishDryWeatherEvent();
    void RunMainLoop();
    // Sets minCourantTime to the shortest Courant time of the conduits as last validated.
    void FindMinCourantTime();
    // Ends a step of a run phase: true, after a fatal message, when the run cannot go on from the new
    // state, or when the step did not move the clock.
    bool StepFailed(double elapsedBefore, double bound);
    // Whether the budget of the run so far holds only finite numbers; any non-finite inflow or state
    // reaches it within the step that produced it or through the flows of the following ones.
    bool BudgetFinite() const;
    // Whether the state the host wrote since the last look holds only finite numbers; a fatal message
    // names the first element that does not.
    bool WrittenStateFinite();
    // The first element whose inflow or state is not a finite number, as the messages name it; empty if
    // there is none.
    std::wstring NonFiniteElement() const;
    // Names the first element whose inflow or state is not a finite number, and the step, in a fatal
    // message, and ends the run phase.
    void ReportNonFiniteState(int32_t step);
    // Books the pollutant mass of a node's inflows x, w and s (external, dry-weather, surface [ft3/s]) where
    // the node's concentration arrays do not all cover the pollutants.
    [[gnu::noinline]] void BookCheckedInflows(Node& node, double x, double w, double s);
    // Warns when the continuity error of the closed run exceeds what a sound run shows.
    void CheckContinuity();
};

} // namespace Orvo::Fluvio::Simulation
