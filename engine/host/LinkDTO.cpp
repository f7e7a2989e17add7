/*
 * Serves the host's reads and writes straight from the bound link, so the record itself holds no
 * copy of a result. Set has to come first: the accessors reach the link through Object(), which
 * throws on an unbound record and checks the engine's lifetime token. Setters go through
 * WrittenObject(), which also notifies the engine before the value changes. Flows, volumes, depths
 * and velocities pass through Out() or In(), while the setting, the Froude number and
 * concentrations are handed over unconverted. End values are swapped for a link whose direction is
 * negative.
 */
#include "host/LinkDTO.h"

#include "network/ElementContext.h"
#include "network/Link.h"
#include "network/ValueCheck.h"
#include "quality/Pollutant.h"
#include "routing/FluvioSimulationImpl.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/Exceptions.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double SECONDS_PER_MINUTE = 60.0;
constexpr double PERCENT = 100.0;

void CheckPollutant(const Link& link, int32_t pollutant) {
    const int32_t count = link.Context().pollutantCount;
    // Valid indices end at count - 1: with 3 pollutants 0 to 2 pass, and with none every index
    // throws.
    if (pollutant < 0 || pollutant >= count)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Der Stoffindex " + std::to_wstring(pollutant) + L" liegt außerhalb von 0 bis " +
            std::to_wstring(count - 1) + L".");
}
// A depth of the link as a percentage of its full depth; 0 for pumps and links without geometry.
double FillPercent(const Link& link, double depth) {
    // The null test has to precede the reads of the cross section, and a full depth of 0 must not
    // reach the division below.
    if (link.isPump || !link.xsect || link.xsect->isDummy || link.xsect->yFull <= 0.0)
        return 0.0;
    // A depth of 0.3 in a section 0.5 high gives 60. The ratio needs no unit conversion, since
    // both depths are in engine units.
    return PERCENT * depth / link.xsect->yFull;
}
} // namespace

void LinkDTO::Set(Link* link, std::shared_ptr<const EngineLifetime> lifetime) {
    m_Objekt = link;
    m_Lifetime = std::move(lifetime);
}

Link& LinkDTO::Object() const {
    if (!m_Lifetime || !m_Objekt)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Das Ergebnisobjekt ist an kein Element der Simulation gebunden.");
    // Must run before the link is dereferenced: the pointer alone does not tell whether the engine
    // behind it is still open.
    m_Lifetime->Check();
    return *m_Objekt;
}

Link& LinkDTO::WrittenObject() const {
    // Object() comes first because it proves the token present and the engine open, which the use
    // of the engine pointer on the next line relies on.
    Link& link = Object();
    m_Lifetime->engine->NoteStateWrite();
    return link;
}

const UnitConverter& LinkDTO::Out() const {
    return *Object().Context().outputUnits;
}

const UnitConverter& LinkDTO::In() const {
    return *Object().Context().inputUnits;
}

bool LinkDTO::Reversed() const {
    return Object().direction < 0;
}

double LinkDTO::PollutantValue(const CompactArray<double>& values, int32_t pollutant) const {
    CheckPollutant(Object(), pollutant);
    const auto i = static_cast<std::size_t>(pollutant);
    // A vector can be shorter than the pollutant count, so a valid index may have no entry yet; it
    // then reads as 0.
    return i < values.size() ? values[i] : 0.0;
}

double LinkDTO::Durchfluss() const {
    return Out().Flow(Object().newFlow);
}

void LinkDTO::Durchfluss(double value) {
    WrittenObject().newFlow = In().Flow(value);
}

double LinkDTO::Volumen() const {
    return Out().Volume(Object().newVolume);
}

void LinkDTO::Volumen(double value) {
    WrittenObject().newVolume = In().Volume(value);
}

double LinkDTO::Wasserstand() const {
    return Out().Length(Object().newDepth);
}

void LinkDTO::Wasserstand(double value) {
    WrittenObject().newDepth = In().Length(value);
}

double LinkDTO::Status() const {
    return Object().setting;
}

void LinkDTO::Status(double value) {
    // The write goes to the target setting while the getter reads the current one, so reading
    // straight back need not return the value just written.
    WrittenObject().targetSetting = value;
}

double LinkDTO::MaximalerWasserstand() const {
    return Out().Length(Object().stats.maxDepth);
}

double LinkDTO::Geschwindigkeit() const {
    // Only the length part of the velocity is converted; its time unit stays that of the engine.
    return Out().Length(Object().signedVelocity);
}

double LinkDTO::MaximaleGeschwindigkeit() const {
    return Out().Length(Object().stats.maxVelocity);
}

FluvioInterface::CalendarTime LinkDTO::ZeitpunktMaximaleGeschwindigkeit() const {
    return Object().stats.maxVelocityTime.ToCalendarTime();
}

FluvioInterface::CalendarTime LinkDTO::ZeitpunktMaximalerDurchfluss() const {
    return Object().stats.maxFlowTime.ToCalendarTime();
}

double LinkDTO::MaximalerDurchfluss() const {
    return Out().Flow(Object().stats.maxFlow);
}

double LinkDTO::LaengeSimulation() const {
    return Out().Length(Object().length);
}

double LinkDTO::Froude() const {
    return Object().froude;
}

double LinkDTO::Auslastung() const {
    const Link& link = Object();
    return FillPercent(link, link.newDepth);
}

// The percentage grows with the depth, rounding included, so that of the largest depth is the largest one.
double LinkDTO::MaximaleAuslastung() const {
    const Link& link = Object();
    return FillPercent(link, link.stats.maxDepth);
}

double LinkDTO::WasserstandOben() const {
    const Link& link = Object();
    // With y1 = 0.2 and y2 = 0.5, a link of negative direction reports 0.5 here and 0.2 as its
    // lower depth. The maxima and their times must swap by the same test, or a peak would be
    // paired with the time of the other end.
    return Out().Length(Reversed() ? link.y2 : link.y1);
}

double LinkDTO::WasserstandUnten() const {
    const Link& link = Object();
    return Out().Length(Reversed() ? link.y1 : link.y2);
}

double LinkDTO::MaximalerWasserstandOben() const {
    const Link& link = Object();
    return Out().Length(Reversed() ? link.stats.maxY2 : link.stats.maxY1);
}

double LinkDTO::MaximalerWasserstandUnten() const {
    const Link& link = Object();
    return Out().Length(Reversed() ? link.stats.maxY1 : link.stats.maxY2);
}

FluvioInterface::CalendarTime LinkDTO::ZeitpunktMaximalerWasserstandOben() const {
    const Link& link = Object();
    return (Reversed() ? link.stats.maxY2Time : link.stats.maxY1Time).ToCalendarTime();
}

FluvioInterface::CalendarTime LinkDTO::ZeitpunktMaximalerWasserstandUnten() const {
    const Link& link = Object();
    return (Reversed() ? link.stats.maxY1Time : link.stats.maxY2Time).ToCalendarTime();
}

double LinkDTO::GanglinieDauer() const {
    // The duration is accumulated in seconds and returned in minutes: 90 becomes 1.5.
    return Object().stats.flowDuration / SECONDS_PER_MINUTE;
}

double LinkDTO::GanglinieVolumen() const {
    return Out().Volume(Object().stats.flowVolume);
}

double LinkDTO::AnzahlZeitkritisch() const {
    return Object().stats.courantCount;
}

int32_t LinkDTO::FlowClass() const {
    return static_cast<int32_t>(Object().flowClass);
}

int32_t LinkDTO::StabilitaetsIndex() const {
    return Object().stats.stabilityIndex;
}

double LinkDTO::StoffkonzentrationGet(int32_t pollutant) const {
    return PollutantValue(Object().newQual, pollutant);
}

void LinkDTO::StoffkonzentrationSet(int32_t pollutant, double value) {
    Link& link = WrittenObject();
    CheckPollutant(link, pollutant);
    const auto i = static_cast<std::size_t>(pollutant);
    // Grows to the full pollutant count rather than just to this index: with 3 pollutants, a first
    // write to index 1 also creates entries 0 and 2 with the value 0.
    if (i >= link.newQual.size())
        link.newQual.resize(static_cast<std::size_t>(link.Context().pollutantCount), 0.0);
    // Infinity would pass the comparison with 0, so finiteness is tested as well; 0 itself is
    // accepted.
    if (std::isfinite(value) && value >= 0.0) {
        link.newQual[i] = value;
        return;
    }
    // As at nodes: a concentration that is negative or no number is reported and replaced by 0.
    link.newQual[i] = 0.0;
    // The entry already holds its replacement before the error is raised, and the result of
    // raising it is not used.
    ElementContext& engine = link.Context();
    const std::wstring pollutantName =
        i < engine.pollutants.size() ? std::wstring(engine.pollutants[i]->name) : std::to_wstring(pollutant);
    (void)engine.RaiseError(ErrorLevel::Fehler, MessageId::ConcentrationInvalid,
                            L"Kante " + std::wstring(link.name) + L", Stoff " + pollutantName,
                            ValueCheck::Number(value));
}

double LinkDTO::FrachtGet(int32_t pollutant) const {
    return PollutantValue(Object().load, pollutant);
}

double LinkDTO::GetHoeheTeilfuellung(double /*area*/) const {
    (void)Object();
    return 0.0;
}

void LinkDTO::Validate() {
    // Taken through the write access, so the engine is notified before validation as it is before
    // a setter's change.
    WrittenObject().Validate();
}

} // namespace Orvo::Fluvio::Simulation
