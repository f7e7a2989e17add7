#pragma once
// Budget record of the mass balance: volumes [ft3] or masses for the run, rates [ft3/s] for a step.

namespace Orvo::Fluvio::Simulation {

struct RoutingTotals {
    double dryWeatherIn = 0.0;
    double surfaceIn = 0.0;
    double externalIn = 0.0; ///< includes water entering through a negative system outflow
    double floodedOut = 0.0;
    double systemOut = 0.0;
    double lostOut = 0.0; ///< storage losses; for a pollutant, mass lost by decay
    double storedAtStart = 0.0;
    double storedAtEnd = 0.0;
    double errorPercent = 0.0; ///< continuity error [%]

    /// Sets the six inflow and outflow fields to 0; the stored amounts and the error stay.
    void Init() {
        dryWeatherIn = 0.0;
        surfaceIn = 0.0;
        externalIn = 0.0;
        floodedOut = 0.0;
        systemOut = 0.0;
        lostOut = 0.0;
    }
};

} // namespace Orvo::Fluvio::Simulation
