/*
 * Forms the host's entry point to the engine: it turns input records into network elements, hands
 * back live result records, and gives access to the events and the last error. The Add overloads
 * go through two templates, which create the element, leave it to the engine's registry and let it
 * read its record. Engine() is the gate after closing: once Clear has dropped the core it throws,
 * while the event raiser stays. Changing the units and Clear are refused while a call is active.
 */
#include <Fluvio/Simulation.h>

#include "control/Rule.h"
#include "host/AbzweigDTO.h"
#include "host/AuslassDTO.h"
#include "host/CallScope.h"
#include "host/DrosselDTO.h"
#include "host/ErrorDTO.h"
#include "host/EventRaiser.h"
#include "host/GrundSeitenauslassDTO.h"
#include "host/HReglerDTO.h"
#include "host/PumpeDTO.h"
#include "host/QReglerDTO.h"
#include "host/RohrDTO.h"
#include "host/SchachtDTO.h"
#include "host/SchieberDTO.h"
#include "host/SchmutzfrachtDTO.h"
#include "host/SonderprofilDTO.h"
#include "host/SpeicherschachtDTO.h"
#include "host/WehrDTO.h"
#include "network/Conduit.h"
#include "network/Curve.h"
#include "network/Divider.h"
#include "network/HRegler.h"
#include "network/Junction.h"
#include "network/Orifice.h"
#include "network/Outfall.h"
#include "network/Outlet.h"
#include "network/Pump.h"
#include "network/QRegler.h"
#include "network/Slide.h"
#include "network/Storage.h"
#include "network/TimePattern.h"
#include "network/Weir.h"
#include "quality/Pollutant.h"
#include "quality/Treatment.h"
#include "routing/FluvioSimulationImpl.h"
#include "xsect/IrregularProfile.h"
#include "xsect/RegularProfile.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IOffenesSonderprofilZusatz.h>
#include <FluvioInterface/ISonderprofil.h>

#include <string>

namespace Orvo::Fluvio::Simulation {

using namespace FluvioInterface;

// The engine receives only a raw pointer to the event raiser, so the raiser has to outlive the
// engine.
Simulation::Simulation()
    : m_Impl(std::make_unique<FluvioSimulationImpl>()), m_Events(std::make_unique<EventRaiser>(*this)) {
    m_Impl->host = m_Events.get();
}

// Drops the engine before the members are destroyed, so that its teardown still finds the event
// raiser its host pointer refers to.
Simulation::~Simulation() {
    m_Impl.reset();
}

// Result must be the record type that fits Element: records such as PumpeDTO cast their object
// back with static_cast, which checks nothing at run time.
template <class Element, class Result, class Record>
std::shared_ptr<Result> Simulation::AddWithResult(const Record& record) {
    CallScope call(*this);
    FluvioSimulationImpl& engine = Engine();
    // Allocated ahead of the element, so that a failure here leaves no element without its record
    // in the engine.
    auto result = std::make_shared<Result>();
    auto* element = new Element(engine); // the registry's list of all objects owns it from here on
    // The record shares the lifetime token but does not own the element. A result the host keeps
    // after Clear therefore throws on access instead of reaching a deleted element.
    result->Set(element, engine.lifetime);
    element->Init(record);
    return result;
}

// For elements that have no live result. If Init throws, the element stays with the registry, so
// nothing is deleted here.
template <class Element, class Record> void Simulation::AddWithoutResult(const Record& record) {
    CallScope call(*this);
    auto* element = new Element(Engine()); // owned by the registry's list of all objects
    element->Init(record);
}

std::shared_ptr<ISchachtDTO> Simulation::Add(const ISchacht& record) {
    return AddWithResult<Junction, SchachtDTO>(record);
}

std::shared_ptr<ISpeicherschachtDTO> Simulation::Add(const ISpeicherschacht& record) {
    return AddWithResult<Storage, SpeicherschachtDTO>(record);
}

std::shared_ptr<IAuslassDTO> Simulation::Add(const IAuslass& record) {
    return AddWithResult<Outfall, AuslassDTO>(record);
}

std::shared_ptr<IAbzweigDTO> Simulation::Add(const IAbzweig& record) {
    return AddWithResult<Divider, AbzweigDTO>(record);
}

std::shared_ptr<IRohrDTO> Simulation::Add(const IRohr& record) {
    return AddWithResult<Conduit, RohrDTO>(record);
}

std::shared_ptr<IPumpeDTO> Simulation::Add(const IPumpe& record) {
    return AddWithResult<Pump, PumpeDTO>(record);
}

std::shared_ptr<IWehrDTO> Simulation::Add(const IWehr& record) {
    return AddWithResult<Weir, WehrDTO>(record);
}

std::shared_ptr<IGrundSeitenauslassDTO> Simulation::Add(const IGrundSeitenauslass& record) {
    return AddWithResult<Orifice, GrundSeitenauslassDTO>(record);
}

std::shared_ptr<IDrosselDTO> Simulation::Add(const IDrossel& record) {
    return AddWithResult<Outlet, DrosselDTO>(record);
}

std::shared_ptr<ISchieberDTO> Simulation::Add(const ISchieber& record) {
    return AddWithResult<Slide, SchieberDTO>(record);
}

// QReglerDTO inherits the getters of RohrDTO, which cast the object to Conduit, so this pairing
// relies on QRegler deriving from Conduit.
std::shared_ptr<IQReglerDTO> Simulation::Add(const IQRegler& record) {
    return AddWithResult<QRegler, QReglerDTO>(record);
}

std::shared_ptr<IHReglerDTO> Simulation::Add(const IHRegler& record) {
    return AddWithResult<HRegler, HReglerDTO>(record);
}

std::shared_ptr<ISchmutzfrachtDTO> Simulation::Add(const ISchmutzfracht& record) {
    return AddWithResult<Pollutant, SchmutzfrachtDTO>(record);
}

std::shared_ptr<ISonderprofilDTO> Simulation::Add(const ISonderprofil& record) {
    // A record with the open profile's values is a surveyed transect.
    if (dynamic_cast<const IOffenesSonderprofilZusatz*>(&record))
        return AddWithResult<IrregularProfile, SonderprofilDTO>(record);
    // The pointer form of the cast yields null instead of throwing, so a record without the open
    // profile's values ends up here. Both branches return the same record type.
    return AddWithResult<RegularProfile, SonderprofilDTO>(record);
}

void Simulation::Add(const IZeitmuster& record) {
    AddWithoutResult<TimePattern>(record);
}

void Simulation::Add(const IKurve& record) {
    AddWithoutResult<Curve>(record);
}

void Simulation::Add(const IRegel& record) {
    AddWithoutResult<Rule>(record);
}

void Simulation::Add(const IAbwasserbehandlung& record) {
    AddWithoutResult<Treatment>(record);
}

// Any value other than US selects SI.
void Simulation::Einheitensystem(EEinheitensystem value) {
    CallScope::RefuseWhileActive(*this);
    if (value == EEinheitensystem::US)
        Engine().SetUnitUS();
    else
        Engine().SetUnitSI();
}

// Each call builds a new record from the engine's last level, number and message. It throws after
// Clear, so the host has to fetch an error before closing.
std::shared_ptr<IErrorDTO> Simulation::Error() const {
    const FluvioSimulationImpl& engine = Engine();
    return std::make_shared<ErrorDTO>(static_cast<int32_t>(engine.lastLevel), engine.lastNumber,
                                      engine.lastMessage);
}

// Closing is final for this object, as only the constructor creates an engine. The event raiser is
// kept, and resetting an already empty pointer does nothing.
void Simulation::Clear() {
    CallScope::RefuseWhileActive(*this);
    m_Impl.reset();
}

EventSubscription& Simulation::TimeStepEvent() {
    return Subscribers(m_Events->timeStep);
}

EventSubscription& Simulation::FinishDryWeatherEvent() {
    return Subscribers(m_Events->finishDryWeather);
}

EventSubscription& Simulation::FinishEvent() {
    return Subscribers(m_Events->finish);
}

EventSubscription& Simulation::GetInflowEvent() {
    return Subscribers(m_Events->getInflow);
}

EventSubscription& Simulation::HotStartEvent() {
    return Subscribers(m_Events->hotStart);
}

EventSubscription& Simulation::ErrorEvent() {
    return Subscribers(m_Events->error);
}

FluvioSimulationImpl& Simulation::Engine() const {
    if (!m_Impl)
        throw FluvioInvalidOperationException(
            L"Die Simulation wurde bereits geschlossen; nur Clear und das Freigeben des Objekts sind noch "
            L"möglich.");
    return *m_Impl;
}

// Engine() is called just for its exception, so that no event list is handed out once the engine
// is closed.
EventSubscription& Simulation::Subscribers(EventSubscription& handlers) const {
    (void)Engine();
    return handlers;
}

} // namespace Orvo::Fluvio::Simulation
