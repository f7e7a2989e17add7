#include <Fluvio/Simulation.h>

#include "host/AbzweigDTO.h"
#include "host/AuslassDTO.h"
#include "host/CallScope.h"
#include "host/ErrorDTO.h"
#include "host/EventRaiser.h"
#include "host/RohrDTO.h"
#include "host/SchachtDTO.h"
#include "network/Conduit.h"
#include "network/Curve.h"
#include "network/Divider.h"
#include "network/Junction.h"
#include "network/Outfall.h"
#include "network/TimePattern.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/Exceptions.h>

#include <string>

namespace Orvo::Fluvio::Simulation {

using namespace FluvioInterface;

Simulation::Simulation()
    : m_Impl(std::make_unique<FluvioSimulationImpl>()), m_Events(std::make_unique<EventRaiser>(*this)) {
    m_Impl->host = m_Events.get();
}

Simulation::~Simulation() {
    m_Impl.reset();
}

template <class Element, class Result, class Record>
std::shared_ptr<Result> Simulation::AddWithResult(const Record& record) {
    CallScope call(*this);
    FluvioSimulationImpl& engine = Engine();
    auto result = std::make_shared<Result>();
    auto* element = new Element(engine); // the registry's list of all objects owns it from here on
    result->Set(element, engine.lifetime);
    element->Init(record);
    return result;
}

template <class Element, class Record> void Simulation::AddWithoutResult(const Record& record) {
    CallScope call(*this);
    auto* element = new Element(Engine()); // owned by the registry's list of all objects
    element->Init(record);
}

template <class Result> Result Simulation::Unavailable(const wchar_t* kind) {
    CallScope call(*this);
    (void)Engine();
    throw FluvioNotImplementedException(std::wstring(L"Das Hinzufügen von ") + kind +
                                        L" ist in dieser Version der Simulation noch nicht verfügbar.");
}

std::shared_ptr<ISchachtDTO> Simulation::Add(const ISchacht& record) {
    return AddWithResult<Junction, SchachtDTO>(record);
}

std::shared_ptr<ISpeicherschachtDTO> Simulation::Add(const ISpeicherschacht&) {
    return Unavailable<std::shared_ptr<ISpeicherschachtDTO>>(L"Speicherschächten (ISpeicherschacht)");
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

std::shared_ptr<IPumpeDTO> Simulation::Add(const IPumpe&) {
    return Unavailable<std::shared_ptr<IPumpeDTO>>(L"Pumpen (IPumpe)");
}

std::shared_ptr<IWehrDTO> Simulation::Add(const IWehr&) {
    return Unavailable<std::shared_ptr<IWehrDTO>>(L"Wehren (IWehr)");
}

std::shared_ptr<IGrundSeitenauslassDTO> Simulation::Add(const IGrundSeitenauslass&) {
    return Unavailable<std::shared_ptr<IGrundSeitenauslassDTO>>(
        L"Grund- und Seitenauslässen (IGrundSeitenauslass)");
}

std::shared_ptr<IDrosselDTO> Simulation::Add(const IDrossel&) {
    return Unavailable<std::shared_ptr<IDrosselDTO>>(L"Drosseln (IDrossel)");
}

std::shared_ptr<ISchieberDTO> Simulation::Add(const ISchieber&) {
    return Unavailable<std::shared_ptr<ISchieberDTO>>(L"Schiebern (ISchieber)");
}

std::shared_ptr<IQReglerDTO> Simulation::Add(const IQRegler&) {
    return Unavailable<std::shared_ptr<IQReglerDTO>>(L"Abflussreglern (IQRegler)");
}

std::shared_ptr<IHReglerDTO> Simulation::Add(const IHRegler&) {
    return Unavailable<std::shared_ptr<IHReglerDTO>>(L"Wasserstandsreglern (IHRegler)");
}

std::shared_ptr<ISchmutzfrachtDTO> Simulation::Add(const ISchmutzfracht&) {
    return Unavailable<std::shared_ptr<ISchmutzfrachtDTO>>(L"Schmutzfrachten (ISchmutzfracht)");
}

std::shared_ptr<ISonderprofilDTO> Simulation::Add(const ISonderprofil&) {
    return Unavailable<std::shared_ptr<ISonderprofilDTO>>(L"Sonderprofilen (ISonderprofil)");
}

void Simulation::Add(const IZeitmuster& record) {
    AddWithoutResult<TimePattern>(record);
}

void Simulation::Add(const IKurve& record) {
    AddWithoutResult<Curve>(record);
}

void Simulation::Add(const IRegel&) {
    Unavailable<void>(L"Regeln (IRegel)");
}

void Simulation::Add(const IAbwasserbehandlung&) {
    Unavailable<void>(L"Abwasserbehandlungen (IAbwasserbehandlung)");
}

void Simulation::Einheitensystem(EEinheitensystem value) {
    CallScope::RefuseWhileActive(*this);
    if (value == EEinheitensystem::US)
        Engine().SetUnitUS();
    else
        Engine().SetUnitSI();
}

std::shared_ptr<IErrorDTO> Simulation::Error() const {
    const FluvioSimulationImpl& engine = Engine();
    return std::make_shared<ErrorDTO>(static_cast<int32_t>(engine.lastLevel), engine.lastNumber,
                                      engine.lastMessage);
}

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

EventSubscription& Simulation::Subscribers(EventSubscription& handlers) const {
    (void)Engine();
    return handlers;
}

} // namespace Orvo::Fluvio::Simulation
