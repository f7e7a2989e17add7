#pragma once
// Statistics records kept inside nodes and links: maxima with their times, durations and volumes that the
// routing steps update and the result records read.

#include "network/CompactArray.h"
#include "network/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvo::Fluvio::Simulation {

/// Statistics of one node: maxima with their times, flooding and surcharge, lateral inflow.
struct TNodeStats {
    double maxDepth = 0.0;          ///< largest newDepth [ft]
    DateTime maxDepthTime;          ///< time of maxDepth
    double floodVolume = 0.0;       ///< overflow volume of the flooded steps [ft3]
    double floodDuration = 0.0;     ///< time flooded [s]
    double surchargeDuration = 0.0; ///< time surcharged [s]
    double courantCount = 0.0;      ///< steps whose variable length this node limited
    double lateralVolume = 0.0;     ///< lateral inflow volume [ft3]
    double maxLateralFlow = 0.0;    ///< largest newLatFlow [cfs]
    double maxOverflow = 0.0;       ///< largest overflow rate [cfs]
    double maxPondedVolume = 0.0;   ///< largest volume above fullVolume, kept with water return [ft3]
    CompactArray<double> minQual;   ///< smallest concentration per pollutant, kept by the quality routing
    CompactArray<double> maxQual;   ///< largest concentration per pollutant, kept by the quality routing

    /// Sets every number to 0 and stamps maxDepthTime with the start time; minQual and maxQual stay.
    /// @param startTime start of the run phase [day count]
    void Init(DateTime startTime);
};

/// Additional statistics of a storage node.
struct TStorageStats {
    double maxVolume = 0.0; ///< largest newVolume [ft3]
    DateTime maxVolumeTime; ///< time of maxVolume

    /// Sets the volume maximum to 0 and stamps its time with the start time.
    /// @param startTime start of the run phase [day count]
    void Init(DateTime startTime);
};

/// Additional statistics of an outfall.
struct TOutfallStats {
    double maxFlow = 0.0;         ///< largest discharging inflow [cfs]
    DateTime maxFlowTime;         ///< time of maxFlow
    double totalVolume = 0.0;     ///< volume that left the network here [ft3]
    CompactArray<double> loadSum; ///< per pollutant: summed load x step
    CompactArray<double> loadMax; ///< per pollutant: largest load

    /// Sets the sums to 0 and refills both load vectors with one 0 per pollutant (allocates; not a step
    /// operation).
    /// @param pollutantCount number of pollutants of the network
    /// @param startTime stamp of maxFlowTime until something leaves
    void Init(int32_t pollutantCount, DateTime startTime);
};

/// Statistics of one link: flow, velocity and level maxima with their times, hydrograph volume, stability.
struct TLinkStats {
    double maxFlow = 0.0;       ///< newFlow of largest magnitude, signed [cfs]
    DateTime maxFlowTime;       ///< time of maxFlow
    double maxVelocity = 0.0;   ///< velocity of largest magnitude, signed like the flow [ft/s]
    DateTime maxVelocityTime;   ///< time of maxVelocity
    double maxDepth = 0.0;      ///< largest newDepth [ft]
    double maxY1 = 0.0;         ///< largest upstream end value y1 [ft]
    DateTime maxY1Time;         ///< time of maxY1
    double maxY2 = 0.0;         ///< largest downstream end value y2 [ft]
    DateTime maxY2Time;         ///< time of maxY2
    double flowVolume = 0.0;    ///< sum of newFlow x step while the link carries flow [ft3]
    double flowDuration = 0.0;  ///< time the link carries flow [s]
    double courantCount = 0.0;  ///< steps whose variable length this conduit limited
    int32_t stabilityIndex = 0; ///< number of reversals of the flow trend
    int32_t lastTrend = 0;      ///< sign of the last flow change (-1, 0, 1)

    /// Sets the numbers to 0, both end level maxima to MISSING and the four times to the start time.
    /// @param startTime start of the run phase [day count]
    void Init(DateTime startTime);

    /// Records the sign of one flow change and counts a reversal when the change is larger than the trend
    /// tolerance.
    /// @param dq newFlow - oldFlow of the step [cfs]
    void UpdateTrend(double dq);
};

/// Additional statistics of a weir: what spilled over its crest, and in how many separate events.
struct TWeirStats {
    double overflowVolume = 0.0;   ///< volume passed in the link direction while spilling [ft3]
    double overflowDuration = 0.0; ///< time spent spilling [s]
    int32_t overflowEvents = 0;    ///< number of spills, each starting after a step without one
    bool spilling = false;         ///< the last step spilled

    /// Sets every figure to 0.
    void Init();
};

/// Additional statistics of a pump: time and volume per curve row.
struct TPumpStats {
    std::vector<double> rowDuration; ///< time spent on each curve row [s]
    std::vector<double> rowVolume;   ///< volume pumped on each curve row [ft3]
    int64_t startCount = 0;          ///< switchings from standing to running
    double runDuration = 0.0;        ///< time switched on [s]
    double pumpedVolume = 0.0;       ///< volume lifted [ft3]
    bool running = false;            ///< switched on at the end of the last step

    /// Empties both vectors and refills them with one 0 per curve row (allocates; not a step operation);
    /// the sums start at 0.
    /// @param curveRows number of rows of the pump curve, 0 without a curve
    /// @param runningAtStart whether the pump is switched on when the run starts
    void Init(std::size_t curveRows, bool runningAtStart = false);
};

} // namespace Orvo::Fluvio::Simulation
