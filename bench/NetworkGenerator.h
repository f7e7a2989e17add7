#pragma once
// Synthetic sewer networks for the benchmarks: trees and looped grids of circular pipes with manholes and
// outfalls, sized by Manning for a design storm, built through the facade with the contract's value records.

#include <FluvioInterface/IFluvioSimulation.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/Types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvo::Fluvio::Bench {

/// Shape of a generated network.
enum class NetworkLayout {
    Tree, ///< districts of comb-shaped trees, each draining to its own outfall
    Grid  ///< a looped grid of streets draining to outfalls along one edge
};

/// What the generator added to the simulation.
struct GeneratedNetwork {
    std::vector<std::shared_ptr<FluvioInterface::ISchachtDTO>> manholes; ///< every manhole, in order added
    std::vector<double> catchmentArea; ///< impervious area draining to each manhole [m2]
    int32_t conduitCount = 0;
    int32_t outfallCount = 0;
};

/// Peak rain of the design storm [m3/s per m2 of impervious area] (100 l/(s ha)).
inline constexpr double DESIGN_PEAK_INTENSITY = 1.0e-5;
/// Dry-weather flow of one manhole [m3/s].
inline constexpr double DRY_WEATHER_FLOW = 2.0e-5;

/// Adds a network of about `conduits` circular pipes (SI units) to the simulation.
/// @param sim the facade, with SI units selected
/// @param layout tree or looped grid
/// @param conduits wanted number of pipes; trees hit it exactly, grids come as close as a square allows
/// @param seed seed of the random lengths, slopes and catchments
GeneratedNetwork GenerateNetwork(FluvioInterface::IFluvioSimulation& sim, NetworkLayout layout,
                                 int32_t conduits, uint64_t seed);

/// Rain of the design storm at a time after the start: a triangle rising to the peak at 30 min and falling
/// to zero at 90 min [m3/s per m2].
/// @param t time since the start of the run [s]
double DesignStormIntensity(double t);

/// Bounds of the variable step of every benchmark run [s].
inline constexpr double MAX_STEP = 30.0;
inline constexpr double MIN_STEP = 0.5;

/// Start of every benchmark run.
FluvioInterface::CalendarTime BenchStartTime();

/// Hands the parameter sets of a benchmark run to sim: the dynamic wave with the variable step between
/// MIN_STEP and MAX_STEP for the given hours from BenchStartTime.
void InitDynamicWaveRun(FluvioInterface::IFluvioSimulation& sim, int hours, double courantFactor);

/// Writes the dry-weather flow and the design storm at t seconds after the start on every manhole.
void WriteStormInflows(const GeneratedNetwork& network, double t);

} // namespace Orvo::Fluvio::Bench
