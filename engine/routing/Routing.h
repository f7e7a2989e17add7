#pragma once
// Base of the routing models: the routing clock and the fixed order of one routing step.

#include "network/DateTime.h"
#include "network/RouteModelType.h"
#include "network/RoutingPolicy.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;
class QualityRouting;
struct ConduitStateView;
struct ConduitWaterScheme;
class TopoSort;

class Routing {
public:
    /// Steady-step test: largest continuity error of the previous step (fraction).
    static constexpr double FLOW_ERR_TOL = 0.01;
    /// Steady-step test: largest change of a node's lateral inflow [ft3/s].
    static constexpr double LATERAL_FLOW_TOL = 0.01;
    /// Steady-step test: largest change of the inflow of an outfall or terminal node [ft3/s].
    static constexpr double LATERAL_OUTFLOW_TOL = 0.001;

    /// A model with its clock at 0 and its own link ordering object on the engine core.
    explicit Routing(FluvioSimulationImpl& engine);
    Routing(const Routing&) = delete;
    Routing& operator=(const Routing&) = delete;
    virtual ~Routing();

    /// Keeps the previous step and returns the new one [s]: the fixed step here.
    virtual double GetRoutingStep();
    /// Advances the whole network by routingStep; returns 0.
    virtual int Execute();
    /// Prepares a run: link ordering, hot-start event, Init.
    virtual void Open();
    /// Ends a run; does nothing here.
    virtual void Close();
    /// Prepares the nodes, then the links, for routing.
    virtual void Init();
    /// Routes the flows of one step; here only the overflow of every node. Returns the iterations.
    virtual int FlowExecute();
    /// The end-of-step state of the true conduits where the model keeps it in records of its own, which the
    /// quality routing reads instead of the conduit objects; empty here.
    virtual ConduitStateView ConduitStates() const;
    /// How the model's continuity books the water of the conduits, which the quality routing follows; their
    /// volume here.
    virtual ConduitWaterScheme ConduitWater() const;

    /// Raises the host's hot-start event when the hot-start option is set.
    void InitHotStart();
    /// What this kind of model asks of the elements it drives.
    RoutingPolicy Policy() const;
    /// The model's time: the engine's start time plus elapsedTime.
    DateTime GetDateTime() const;
    /// Checks the layout rules of the tree-shaped models.
    void ValidateTreeLayout();
    /// True when a node's lateral inflow, or the inflow of an outfall or terminal node, changed.
    bool LateralInflowChanged() const;
    /// Books the water and pollutant mass that left the system in the step, and the storage losses.
    void BookSystemOutflows();

    RouteModelType modelType = RouteModelType::NoRouting;
    double fixedStep = 0.0;           ///< step when no variable step applies [s]
    double elapsedTime = 0.0;         ///< from the start time to the end of the current step [ms]
    double previousElapsedTime = 0.0; ///< at the start of the current step [ms]
    double routingStep = 0.0;         ///< length of the current step [s]
    double previousStep = 0.0;        ///< length of the previous step [s]
    bool isDryWeatherRun = false;     ///< the model runs the dry-weather pre-run
    FluvioSimulationImpl& engine;
    std::unique_ptr<TopoSort> linkSorter;
    std::unique_ptr<QualityRouting> qualityRouting;
    bool steadyStep = false; ///< the current step was skipped as steady

protected:
    // Per node and per link, in list order: 1 where the element is exactly a junction or a conduit, whose
    // step operations the passes call directly instead of through the operations table, which lies outside
    // the step state. Filled by Init.
    std::vector<uint8_t> plainJunction;
    std::vector<uint8_t> plainConduit;
    // Per link in list order: 1 where the model updates the link's statistics itself when it writes back a
    // step, which saves a pass over those links; whether it did so in the current step.
    std::vector<uint8_t> statsInWriteBack;
    /// Work of the routing step that a pass already did, so that the passes after it skip that work.
    struct StepShortcuts {
        /// The model updated the statistics of the links marked in statsInWriteBack in this step.
        bool linkStatsUpdated = false;
        /// The step's node pass has already set every node's overflow, so the base flow routing leaves them.
        bool overflowsSet = false;
        /// The write-back of the last step also kept the old state of those links that are plain conduits;
        /// valid for the next step while the engine's state generation is still this one.
        std::optional<uint64_t> oldStateKept;
    };
    StepShortcuts shortcuts;

private:
    // Books the system outflows as BookSystemOutflows does and, when nodeStats is set, updates each node's
    // statistics for a step of dt seconds ending at time right after its booking.
    void BookOutflows(bool nodeStats, double dt, DateTime time);
};

} // namespace Orvo::Fluvio::Simulation
