#include "host/NodeDTO.h"

#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/ValueCheck.h"
#include "quality/Pollutant.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Routing.h"

#include <FluvioInterface/Exceptions.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double SECONDS_PER_MINUTE = 60.0;
} // namespace

void NodeDTO::Set(Node* node, std::shared_ptr<const EngineLifetime> lifetime) {
    m_Objekt = node;
    m_Lifetime = std::move(lifetime);
}

Node& NodeDTO::Object() const {
    if (!m_Lifetime || !m_Objekt)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Das Ergebnisobjekt ist an kein Element der Simulation gebunden.");
    m_Lifetime->Check();
    return *m_Objekt;
}

Node& NodeDTO::WrittenObject() const {
    Node& node = Object();
    m_Lifetime->engine->NoteStateWrite();
    return node;
}

const UnitConverter& NodeDTO::Out() const {
    return *Object().Context().outputUnits;
}

const UnitConverter& NodeDTO::In() const {
    return *Object().Context().inputUnits;
}

namespace {
void CheckPollutant(const Node& node, int32_t pollutant) {
    const int32_t count = node.Context().pollutantCount;
    if (pollutant < 0 || pollutant >= count)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Der Stoffindex " + std::to_wstring(pollutant) + L" liegt außerhalb von 0 bis " +
            std::to_wstring(count - 1) + L".");
}

// A concentration the host writes must be a finite number of 0 or above; any other value is reported and
// replaced by 0, so that no NaN and no negative mass enters the quality routing.
double CheckedConcentration(const Node& node, int32_t pollutant, double value) {
    if (std::isfinite(value) && value >= 0.0)
        return value;
    ElementContext& engine = node.Context();
    const auto p = static_cast<std::size_t>(pollutant);
    const std::wstring pollutantName =
        p < engine.pollutants.size() ? std::wstring(engine.pollutants[p]->name) : std::to_wstring(pollutant);
    (void)engine.RaiseError(ErrorLevel::Fehler, MessageId::ConcentrationInvalid,
                            L"Knoten " + std::wstring(node.name) + L", Stoff " + pollutantName,
                            ValueCheck::Number(value));
    return 0.0;
}
} // namespace

double NodeDTO::PollutantValue(const CompactArray<double>& values, int32_t pollutant) const {
    CheckPollutant(Object(), pollutant);
    const auto i = static_cast<std::size_t>(pollutant);
    return i < values.size() ? values[i] : 0.0;
}

double& NodeDTO::PollutantSlot(CompactArray<double>& values, int32_t pollutant) const {
    Node& node = Object();
    CheckPollutant(node, pollutant);
    const auto i = static_cast<std::size_t>(pollutant);
    // A value written before the run sized the vectors is kept: sizing preserves present entries.
    if (i >= values.size())
        values.resize(static_cast<std::size_t>(node.Context().pollutantCount), 0.0);
    return values[i];
}

double NodeDTO::Wasserstand() const {
    const Node& node = Object();
    return Out().Length(node.newDepth + node.invertElev);
}

void NodeDTO::Wasserstand(double value) {
    Node& node = WrittenObject();
    // A level below the invert leaves the node empty, never at a negative depth.
    node.newDepth = std::max(In().Length(value) - node.invertElev, 0.0);
}

double NodeDTO::AktuellerDurchfluss() const {
    return Out().Flow(Object().newLatFlow);
}

void NodeDTO::AktuellerDurchfluss(double value) {
    WrittenObject().newLatFlow = In().Flow(value);
}

double NodeDTO::MaximalerDurchfluss() const {
    return Out().Flow(Object().stats.maxLateralFlow);
}

double NodeDTO::ExternerZufluss() const {
    return Out().Flow(Object().externalInflow);
}

// The host writes the inflows every step for every node: the record checks itself once and converts through
// the engine its liveness token names, so the node's first cache line stays untouched. The inflows and their
// concentrations are inputs that the inflow exchange reads from the node every step, not state the routing
// model keeps a copy of, so their writes are not noted.
void NodeDTO::ExternerZufluss(double value) {
    Node& node = Object(); // first: the check guards the engine pointer as well
    node.externalInflow = m_Lifetime->engine->inputUnits->Flow(value);
}

double NodeDTO::TrockenwetterZufluss() const {
    return Out().Flow(Object().dryWeatherInflow);
}

void NodeDTO::TrockenwetterZufluss(double value) {
    Node& node = Object(); // first: the check guards the engine pointer as well
    node.dryWeatherInflow = m_Lifetime->engine->inputUnits->Flow(value);
}

double NodeDTO::Oberflaechenzufluss() const {
    return Out().Flow(Object().surfaceInflow);
}

void NodeDTO::Oberflaechenzufluss(double value) {
    Node& node = Object(); // first: the check guards the engine pointer as well
    node.surfaceInflow = m_Lifetime->engine->inputUnits->Flow(value);
}

void NodeDTO::ExternGueteKonzentrationSet(int32_t pollutant, double value) {
    double& slot = PollutantSlot(Object().externalConc, pollutant);
    slot = CheckedConcentration(Object(), pollutant, value);
}

void NodeDTO::TrockenwetterGueteKonzentrationSet(int32_t pollutant, double value) {
    double& slot = PollutantSlot(Object().dryWeatherConc, pollutant);
    slot = CheckedConcentration(Object(), pollutant, value);
}

void NodeDTO::OberflaecheGueteKonzentrationSet(int32_t pollutant, double value) {
    double& slot = PollutantSlot(Object().surfaceConc, pollutant);
    slot = CheckedConcentration(Object(), pollutant, value);
}

double NodeDTO::StoffkonzentrationGet(int32_t pollutant) const {
    return PollutantValue(Object().newQual, pollutant);
}

void NodeDTO::StoffkonzentrationSet(int32_t pollutant, double value) {
    double& slot = PollutantSlot(WrittenObject().newQual, pollutant);
    slot = CheckedConcentration(Object(), pollutant, value);
}

double NodeDTO::StoffkonzentrationMinGet(int32_t pollutant) const {
    return PollutantValue(Object().stats.minQual, pollutant);
}

double NodeDTO::StoffkonzentrationMaxGet(int32_t pollutant) const {
    return PollutantValue(Object().stats.maxQual, pollutant);
}

double NodeDTO::FrachtGet(int32_t pollutant) const {
    return PollutantValue(Object().load, pollutant);
}

double NodeDTO::UeberstauVolumen() const {
    const Node& node = Object();
    if (!node.Context().Options().waterReturn)
        return Out().Volume(node.stats.floodVolume);
    return node.newVolume > node.fullVolume ? Out().Volume(node.newVolume - node.fullVolume) : 0.0;
}

void NodeDTO::UeberstauVolumen(double value) {
    Node& node = WrittenObject();
    if (node.isOutfall)
        return;
    const double volume = In().Volume(value);
    node.newVolume = node.Context().Options().allowPonding ? volume + node.fullVolume : node.fullVolume;
    node.overflow = volume;
}

double NodeDTO::MaximalerWasserstand() const {
    const Node& node = Object();
    return Out().Length(node.stats.maxDepth + node.invertElev);
}

FluvioInterface::CalendarTime NodeDTO::ZeitpunktMaximalerWasserstand() const {
    return Object().stats.maxDepthTime.ToCalendarTime();
}

double NodeDTO::MaximalesUeberstauVolumen() const {
    const Node& node = Object();
    return Out().Volume(node.Context().Options().waterReturn ? node.stats.maxPondedVolume
                                                             : node.stats.floodVolume);
}

double NodeDTO::Einstaudauer() const {
    return Object().stats.surchargeDuration / SECONDS_PER_MINUTE;
}

double NodeDTO::Ueberstaudauer() const {
    return Object().stats.floodDuration / SECONDS_PER_MINUTE;
}

double NodeDTO::AbflussvolumenSumme() const {
    return Out().Volume(Object().stats.lateralVolume);
}

double NodeDTO::MaximaleKapazitaet() const {
    return Out().Volume(Object().fullVolume);
}

double NodeDTO::Zufluss() const {
    return Out().Flow(Object().inflow);
}

double NodeDTO::AktuellerAbfluss() const {
    return Out().Flow(Object().outflow);
}

double NodeDTO::Volumen() const {
    return Out().Volume(Object().newVolume);
}

double NodeDTO::Ueberstauflaeche() const {
    return Out().Area(Object().pondedArea);
}

double NodeDTO::Oberflaeche() const {
    const Node& node = Object();
    const auto& routing = m_Lifetime->engine->routing;
    // Only the dynamic wave computes node surface areas.
    if (!routing || routing->modelType != RouteModelType::DynamicWaveRouting)
        return 0.0;
    return Out().Area(node.newSurfArea);
}

double NodeDTO::AnzahlZeitkritisch() const {
    return Object().stats.courantCount;
}

void NodeDTO::Validate() {
    WrittenObject().Validate();
}

} // namespace Orvo::Fluvio::Simulation
