/*
 * Answers the host's queries about an outfall from its outfallStats, read afresh on each call,
 * with volume and flow converted to host units.
 */
#include "host/AuslassDTO.h"

#include "network/Outfall.h"
#include "network/UnitConverter.h"

namespace Orvo::Fluvio::Simulation {

namespace {
// The load sum is handed over in thousands of the engine's mass unit.
constexpr double LOAD_SUM_FACTOR = 0.001;
} // namespace

// The cast is unchecked, so the object behind this record must be an Outfall.
const Outfall& AuslassDTO::Auslass() const {
    return static_cast<const Outfall&>(Object());
}

double AuslassDTO::UeberstauVolumen() const {
    return Out().Volume(Auslass().outfallStats.totalVolume);
}

double AuslassDTO::MaximalerDurchfluss() const {
    return Out().Flow(Auslass().outfallStats.maxFlow);
}

FluvioInterface::CalendarTime AuslassDTO::ZeitpunktMaximalerDurchfluss() const {
    return Auslass().outfallStats.maxFlowTime.ToCalendarTime();
}

double AuslassDTO::FrachtMaxGet(int32_t pollutant) const {
    return PollutantValue(Auslass().outfallStats.loadMax, pollutant);
}

double AuslassDTO::FrachtSummeGet(int32_t pollutant) const {
    // Only the sum is scaled: 2500 is returned as 2.5, while FrachtMaxGet applies no such factor.
    return PollutantValue(Auslass().outfallStats.loadSum, pollutant) * LOAD_SUM_FACTOR;
}

} // namespace Orvo::Fluvio::Simulation
