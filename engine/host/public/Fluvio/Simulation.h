#pragma once
// Base of the facade: owns the engine core, creates the engine objects of the host's records and keeps
// the host's subscribers of the engine's events.

#include <Fluvio/FluvioApi.h>

#include <FluvioInterface/EEinheitensystem.h>
#include <FluvioInterface/EventSubscription.h>
#include <FluvioInterface/IErrorDTO.h>
#include <FluvioInterface/IFluvioSimulation.h>

#include <cstdint>
#include <memory>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;

/// Owns one engine core and offers the Add operations, the six event subscriptions, the last error, the
/// unit switch and Clear. After Close or Clear every operation but Clear and destruction throws
/// FluvioInterface::FluvioInvalidOperationException.
class FLUVIO_API Simulation {
public:
    /// Creates the engine core and links it back to this facade.
    Simulation();
    /// Destroys the engine core (Clear).
    virtual ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    /// Adds a manhole; lengths, areas and flows of the record are read in the current unit system.
    std::shared_ptr<FluvioInterface::ISchachtDTO> Add(const FluvioInterface::ISchacht& record);
    /// Adds a storage manhole.
    std::shared_ptr<FluvioInterface::ISpeicherschachtDTO>
    Add(const FluvioInterface::ISpeicherschacht& record);
    /// Adds an outfall.
    std::shared_ptr<FluvioInterface::IAuslassDTO> Add(const FluvioInterface::IAuslass& record);
    /// Adds a flow divider.
    std::shared_ptr<FluvioInterface::IAbzweigDTO> Add(const FluvioInterface::IAbzweig& record);
    /// Adds a pipe; its end nodes are found by name among the nodes added before.
    std::shared_ptr<FluvioInterface::IRohrDTO> Add(const FluvioInterface::IRohr& record);
    /// Adds a pump.
    std::shared_ptr<FluvioInterface::IPumpeDTO> Add(const FluvioInterface::IPumpe& record);
    /// Adds a weir.
    std::shared_ptr<FluvioInterface::IWehrDTO> Add(const FluvioInterface::IWehr& record);
    /// Adds a bottom or side outlet (orifice).
    std::shared_ptr<FluvioInterface::IGrundSeitenauslassDTO>
    Add(const FluvioInterface::IGrundSeitenauslass& record);
    /// Adds a throttle (outlet).
    std::shared_ptr<FluvioInterface::IDrosselDTO> Add(const FluvioInterface::IDrossel& record);
    /// Adds a slide gate.
    std::shared_ptr<FluvioInterface::ISchieberDTO> Add(const FluvioInterface::ISchieber& record);
    /// Adds a flow regulator.
    std::shared_ptr<FluvioInterface::IQReglerDTO> Add(const FluvioInterface::IQRegler& record);
    /// Adds a level regulator.
    std::shared_ptr<FluvioInterface::IHReglerDTO> Add(const FluvioInterface::IHRegler& record);
    /// Adds a pollutant.
    std::shared_ptr<FluvioInterface::ISchmutzfrachtDTO> Add(const FluvioInterface::ISchmutzfracht& record);
    /// Adds a special profile, open when the record also implements IOffenesSonderprofilZusatz.
    std::shared_ptr<FluvioInterface::ISonderprofilDTO> Add(const FluvioInterface::ISonderprofil& record);
    /// Adds a time pattern.
    void Add(const FluvioInterface::IZeitmuster& record);
    /// Adds a curve or table.
    void Add(const FluvioInterface::IKurve& record);
    /// Adds a control rule.
    void Add(const FluvioInterface::IRegel& record);
    /// Adds a pollutant treatment.
    void Add(const FluvioInterface::IAbwasserbehandlung& record);

    /// Selects US customary units for value 0 and SI units for every other value, for the records added
    /// afterwards and for all result records.
    void Einheitensystem(FluvioInterface::EEinheitensystem value);
    /// A new snapshot of level, number and text of the last message (level 4, number 0 before any).
    std::shared_ptr<FluvioInterface::IErrorDTO> Error() const;
    /// Destroys the engine core if it still exists; the result records become unusable.
    void Clear();

    /// Subscribers called after every routing step.
    FluvioInterface::EventSubscription& TimeStepEvent();
    /// Subscribers called once at the end of the dry-weather pre-run.
    FluvioInterface::EventSubscription& FinishDryWeatherEvent();
    /// Subscribers called once at the end of a run.
    FluvioInterface::EventSubscription& FinishEvent();
    /// Subscribers called inside every routing step to write the node inflows.
    FluvioInterface::EventSubscription& GetInflowEvent();
    /// Subscribers called once before routing starts when hot start is set.
    FluvioInterface::EventSubscription& HotStartEvent();
    /// Subscribers called for every message the engine raises.
    FluvioInterface::EventSubscription& ErrorEvent();

protected:
    /// Marks a facade call that may raise events or change the network; refuses to start while another
    /// such call (typically the run, from inside an event handler) is still active.
    class CallScope;
    /// Raises the engine's events to the subscribers; the engine core sees it as its host.
    class EventRaiser;

    /// The engine core; throws FluvioInvalidOperationException after Close or Clear.
    FluvioSimulationImpl& Engine() const;

    /// The engine core, exclusively owned; null after Clear.
    std::unique_ptr<FluvioSimulationImpl> m_Impl;

private:
    // Add with a result record: creates the record, then the engine object owned by the engine core
    // (its constructors register it before any getter is read), binds the record, lets the object read
    // its record and returns the record.
    template <class Element, class Result, class Record>
    std::shared_ptr<Result> AddWithResult(const Record& record);
    // Add without a result record: the engine object and its Init only.
    template <class Element, class Record> void AddWithoutResult(const Record& record);
    // The given subscriber list, refused after Close or Clear.
    FluvioInterface::EventSubscription& Subscribers(FluvioInterface::EventSubscription& handlers) const;

    // The subscriber lists and their raising; the destructor ends the engine core first, which may still
    // raise into them while it goes.
    std::unique_ptr<EventRaiser> m_Events;
    int32_t m_ActiveCalls = 0;
};

} // namespace Orvo::Fluvio::Simulation
