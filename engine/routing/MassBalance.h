#pragma once
// Water and pollutant budget of a run: inflows, outflows, storage and the continuity error.

#include "routing/RoutingTotals.h"

#include <cstddef>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;

class MassBalance {
public:
    /// Water budgets agreeing to within this volume report TINY as their error [ft3].
    static constexpr double FLOW_ERROR_VOLUME_TOL = 1.0;
    /// Pollutant budgets agreeing to within this mass report TINY as their error.
    static constexpr double QUAL_ERROR_MASS_TOL = 0.001;
    /// Factor applied once to the pollutant masses when a run is reported.
    static constexpr double MASS_REPORT_FACTOR = 0.001;

    /// An empty budget of the engine core's network.
    explicit MassBalance(FluvioSimulationImpl& engine);

    /// Starts the budget of a run phase from the volumes and masses stored now.
    void Open();
    /// Applies the step rates over t seconds to the cumulative totals.
    void UpdateRoutingTotals(double t);
    /// Keeps the step rates as the previous ones and restarts the step rates.
    void InitTimeStepTotals();
    /// Continuity error of the current step rates (fraction, 0.01 = 1 %).
    double StepContinuityError() const;
    /// Books a system outflow rate q [ft3/s]; a negative one counts as external inflow.
    void BookOutflow(double q, bool flooded);
    /// Books the mass rate w of pollutant p leaving with a system outflow; a negative one counts as inflow.
    void BookOutflowMass(std::size_t p, double w, bool flooded);
    /// Books a loss volume v [ft3] of the step.
    void BookLosses(double v);
    /// Volume stored in the network [ft3]; a final steady-flow or Zebev volume leaves the links out.
    double GetStoredVolume(bool final) const;
    /// Mass of pollutant p stored in the network; steady flow leaves the links out.
    double GetStoredMass(std::size_t p) const;
    /// Final stored volume and continuity error of the water.
    void GetFlowError(bool final);
    /// Final stored masses and continuity errors of the pollutants, then scales their masses.
    void GetQualError();
    /// Closes the budget of a run phase.
    void Report(bool final);

    RoutingTotals flowTotals;                  ///< cumulative volumes of the run [ft3]
    RoutingTotals stepTotals;                  ///< rates of the current step [ft3/s]; lostOut holds a volume
    RoutingTotals previousStepTotals;          ///< the step rates of the step before
    std::vector<RoutingTotals> qualTotals;     ///< cumulative masses per pollutant
    std::vector<RoutingTotals> stepQualTotals; ///< mass rates of the current step per pollutant

    /// True for the routing models whose links pass the flow through within the step and store nothing.
    bool LinksPassThrough() const;

private:
    /// Volume [ft3] that the lengthened pipes hold beyond their real length.
    double LengtheningVolume() const;
    FluvioSimulationImpl& engine;
};

} // namespace Orvo::Fluvio::Simulation
