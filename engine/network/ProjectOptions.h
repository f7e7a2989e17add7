#pragma once
// Options of the hydraulic model, filled from the host's parameter sets and read by every element through
// its element context and by every routing model through the engine core.

#include "network/RouteModelType.h"

#include <cstdint>
#include <optional>

namespace Orvo::Fluvio::Simulation {

struct ProjectOptions {
    /// Damping of the inertial terms of the momentum equation.
    enum class InertialDampingType : int32_t { None = 0, Partial = 1, Full = 2 };
    /// Test that limits a conduit's flow to normal flow.
    enum class NormalFlowType : int32_t { Slope = 0, Froude = 1, Both = 2 };
    /// Friction law of force mains.
    enum class ForceMainType : int32_t { HazenWilliams = 0, DarcyWeisbach = 1 };
    /// Source of a manhole's surface area; the numbers are the host's.
    enum class SurfaceAreaType : int32_t { FromLinks = 0, Global = 1, Own = 2 };
    /// Source of a manhole's ponded area; the numbers are the host's.
    enum class PondedAreaType : int32_t { Global = 0, Own = 1, NoPonding = 2 };

    bool allowPonding = false;    ///< water above the lid ponds instead of leaving
    bool skipSteadySteps = false; ///< steady steps are not recomputed
    std::optional<SurfaceAreaType> surfaceAreaMethod;
    std::optional<PondedAreaType> pondedAreaMethod;
    std::optional<double> globalSurfaceArea; ///< [ft2]
    std::optional<double> globalPondedArea;  ///< [ft2]
    double lengtheningStep = 0.0;            ///< time step of conduit lengthening [s]
    InertialDampingType inertialDamping = InertialDampingType::None;
    NormalFlowType normalFlowLimited = NormalFlowType::Both;
    double headTol = 0.005;      ///< head convergence tolerance of the surcharge iteration [ft]
    int32_t maxTrials = 8;       ///< trials of the surcharge iteration
    double courantFactor = 0.5;  ///< factor of the variable step; 0 means fixed step
    double minSurfArea = 12.566; ///< smallest node surface area [ft2]
    ForceMainType forceMainEquation = ForceMainType::HazenWilliams;
    bool hotStart = false;                     ///< the host sets the initial state in HotStartEvent
    bool dryWeatherOnlyInflow = false;         ///< surface inflow is ignored
    bool noDryWeatherInflow = false;           ///< dry-weather inflow is ignored
    bool waterReturn = true;                   ///< flooded water returns to the network
    std::optional<bool> preissmannSlot;        ///< closed conduits get a Preissmann slot
    double evaporationRate = 0.0;              ///< [ft/s]
    bool dryWeatherInitOnly = false;           ///< only the dry-weather pre-run runs
    bool preRunRequested = false;              ///< a dry-weather pre-run precedes the run
    double preRunStep = 0.0;                   ///< step of the pre-run [s]; 0 takes the main step
    double preRunMinFlowChange = 0.0;          ///< steady test of the pre-run [ft3/s]
    int32_t preRunSteadySteps = 50;            ///< steady steps that end the pre-run
    bool preRunIdealPumps = false;             ///< pumps act as ideal pumps during the pre-run
    std::optional<RouteModelType> preRunModel; ///< routing model of the pre-run
    std::optional<double> preRunDuration;      ///< length of the pre-run [s]
    double minRouteStep = 0.5;                 ///< smallest variable step [s]
    bool doubleTrapezoid = false;              ///< classic double-trapezoid approach of open profiles
    bool noMinConduitLength = false;           ///< no minimum conduit length is given
    double minConduitLength = 0.0;             ///< [ft]
    double minSlope = 0.0;                     ///< slope floor of conduits when positive
    bool checkUniqueNames = true;              ///< names of nodes and of links must be unique
};

} // namespace Orvo::Fluvio::Simulation
