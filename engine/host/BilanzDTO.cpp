/*
 * Answers the host's questions about water volumes and step statistics by reading the engine core
 * on demand, so no figure is cached here. The getters reach the core through Engine(), which
 * checks the liveness token before the raw pointer is used. Volumes then pass through Volume() for
 * the host's units, while the error percentage, step lengths and counts are returned unconverted.
 * Both averages divide by CountedSteps().
 */
#include "host/BilanzDTO.h"

#include "network/Node.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/MassBalance.h"
#include "routing/Routing.h"
#include "routing/Statistic.h"

#include <cmath>
#include <utility>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double Hundred = 100.0;
constexpr double Half = 0.5;
} // namespace

BilanzDTO::BilanzDTO(FluvioSimulationImpl& engine, std::shared_ptr<const EngineLifetime> lifetime)
    : m_Impl(&engine), m_Lifetime(std::move(lifetime)) {}

double BilanzDTO::AnfangsvolumenSystem() const {
    return Volume(Engine().massBalance->flowTotals.storedAtStart);
}

double BilanzDTO::Gesamtabflussvolumen() const {
    const RoutingTotals& totals = Engine().massBalance->flowTotals;
    return Volume(totals.systemOut + totals.floodedOut);
}

double BilanzDTO::ExternerZufluss() const {
    return Volume(Engine().massBalance->flowTotals.externalIn);
}

double BilanzDTO::Oberflaechenzuflussvolumen() const {
    return Volume(Engine().massBalance->flowTotals.surfaceIn);
}

double BilanzDTO::Trockenwetterzuflussvolumen() const {
    return Volume(Engine().massBalance->flowTotals.dryWeatherIn);
}

double BilanzDTO::Restvolumen() const {
    return Volume(Engine().massBalance->flowTotals.storedAtEnd);
}

double BilanzDTO::Volumenfehler() const {
    return Engine().massBalance->flowTotals.errorPercent;
}

double BilanzDTO::InternerAbfluss() const {
    const FluvioSimulationImpl& engine = Engine();
    if (!engine.options.waterReturn)
        return Volume(engine.massBalance->flowTotals.floodedOut);
    // With water return the flood water stays on the manholes: the volume above their full volumes.
    double ponded = 0.0;
    // A node holding 12 with a full volume of 10 adds 2. A node at or below its full volume adds
    // nothing, so spare room in one manhole does not offset water ponded on another.
    for (const Node* node : engine.nodes) {
        if (node->newVolume > node->fullVolume)
            ponded += node->newVolume - node->fullVolume;
    }
    return Volume(ponded);
}

double BilanzDTO::MinimalerZeitschritt() const {
    return RoundToHundredths(Engine().statistics->minStep);
}

double BilanzDTO::MaximalerZeitschritt() const {
    return RoundToHundredths(Engine().statistics->maxStep);
}

double BilanzDTO::DurchschnittlicherZeitschritt() const {
    const double sum = Engine().statistics->stepSum;
    const int64_t steps = CountedSteps();
    // With no counted step yet the average is 0.0, which avoids a division by zero.
    return steps > 0 ? sum / static_cast<double>(steps) : 0.0;
}

double BilanzDTO::DurchschnittIterationen() const {
    const double sum = Engine().statistics->iterationSum;
    const int64_t steps = CountedSteps();
    return steps > 0 ? sum / static_cast<double>(steps) : 0.0;
}

int64_t BilanzDTO::AnzahlZeitschritte() const {
    return CountedSteps();
}

int64_t BilanzDTO::AnzahlTrockenwetterZeitschritte() const {
    return Engine().dryWeatherSteps;
}

double BilanzDTO::AktuelleZeitschrittlaenge() const {
    const FluvioSimulationImpl& engine = Engine();
    // Without a routing object there is no current step, and the length is reported as 0.
    return engine.routing ? engine.routing->routingStep : 0.0;
}

double BilanzDTO::RoundToHundredths(double value) {
    const double scaled = value * Hundred;
    const double lower = std::floor(scaled);
    const double fraction = scaled - lower;
    double rounded = lower;
    // 0.125 scales to 12.5; the lower value 12 is even, so the result is 0.12. 0.375 scales to
    // 37.5; 37 is odd, so it goes up to 0.38.
    if (fraction > Half || (fraction == Half && std::fmod(lower, 2.0) != 0.0))
        rounded = lower + 1.0;
    return rounded / Hundred;
}

const FluvioSimulationImpl& BilanzDTO::Engine() const {
    m_Lifetime->Check();
    return *m_Impl;
}

double BilanzDTO::Volume(double internalVolume) const {
    // Uses m_Impl without checking the token, so callers must have gone through Engine() first, as
    // the getters do when they fetch the value to convert.
    return m_Impl->outputUnits->Volume(internalVolume);
}

int64_t BilanzDTO::CountedSteps() const {
    const int64_t steps = int64_t{Engine().stepCount} - 1;
    return steps > 0 ? steps : 0;
}

} // namespace Orvo::Fluvio::Simulation
