#pragma once
// The facade a host drives: one engine instance with one network, one parameter set and one run.

#include <Fluvio/FluvioApi.h>
#include <Fluvio/Simulation.h>

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IFluvioSimulation.h>
#include <FluvioInterface/Types.h>

#include <memory>
#include <string>

namespace Orvo::Fluvio::Simulation {

/// The facade of the engine: the operations of Simulation plus the run operations of the contract.
/// Order of use: construct; Einheitensystem and PerformanceHinweise; Add every record; Init; optionally
/// PruefeNetztopologie, Validate, GetCourantTime; subscribe; Start; read results; Close.
/// Every call after Close throws FluvioInterface::FluvioInvalidOperationException, except Clear and
/// destruction.
class FLUVIO_API FluvioSimulation : public Simulation, public FluvioInterface::IFluvioSimulation {
public:
    /// Creates the engine core and links it back to this facade.
    FluvioSimulation();
    /// Destroys the engine core and every engine object.
    ~FluvioSimulation() override;

    // The Add operations of Simulation, as the contract's interface: each creates the engine object, lets it
    // read the record in the current unit system and returns its live result record. A record kind whose
    // engine element this version lacks is refused with FluvioInterface::FluvioNotImplementedException.
    std::shared_ptr<FluvioInterface::ISchachtDTO> Add(const FluvioInterface::ISchacht& record) override;
    std::shared_ptr<FluvioInterface::ISpeicherschachtDTO>
    Add(const FluvioInterface::ISpeicherschacht& record) override;
    std::shared_ptr<FluvioInterface::IAuslassDTO> Add(const FluvioInterface::IAuslass& record) override;
    std::shared_ptr<FluvioInterface::IAbzweigDTO> Add(const FluvioInterface::IAbzweig& record) override;
    std::shared_ptr<FluvioInterface::IRohrDTO> Add(const FluvioInterface::IRohr& record) override;
    std::shared_ptr<FluvioInterface::IPumpeDTO> Add(const FluvioInterface::IPumpe& record) override;
    std::shared_ptr<FluvioInterface::IWehrDTO> Add(const FluvioInterface::IWehr& record) override;
    std::shared_ptr<FluvioInterface::IGrundSeitenauslassDTO>
    Add(const FluvioInterface::IGrundSeitenauslass& record) override;
    std::shared_ptr<FluvioInterface::IDrosselDTO> Add(const FluvioInterface::IDrossel& record) override;
    std::shared_ptr<FluvioInterface::ISchieberDTO> Add(const FluvioInterface::ISchieber& record) override;
    std::shared_ptr<FluvioInterface::IQReglerDTO> Add(const FluvioInterface::IQRegler& record) override;
    std::shared_ptr<FluvioInterface::IHReglerDTO> Add(const FluvioInterface::IHRegler& record) override;
    std::shared_ptr<FluvioInterface::ISchmutzfrachtDTO>
    Add(const FluvioInterface::ISchmutzfracht& record) override;
    std::shared_ptr<FluvioInterface::ISonderprofilDTO>
    Add(const FluvioInterface::ISonderprofil& record) override;
    void Add(const FluvioInterface::IZeitmuster& record) override;
    void Add(const FluvioInterface::IKurve& record) override;
    void Add(const FluvioInterface::IRegel& record) override;
    void Add(const FluvioInterface::IAbwasserbehandlung& record) override;

    /// Selects US customary units for value 0, SI units for every other value.
    void Einheitensystem(FluvioInterface::EEinheitensystem value) override;
    /// Sets the uniqueness test of node and link names and reserves list capacity for the expected
    /// numbers of pipes and manholes.
    void PerformanceHinweise(const FluvioInterface::IPerformanceHinweise& hints) override;
    /// A new snapshot of the last message (level 4, number 0, empty text before any message).
    std::shared_ptr<FluvioInterface::IErrorDTO> Error() const override;

    /// Hands over period, step [s], routing model and options, converted from the current unit system;
    /// a null Fluvio set selects the kinematic wave without ponding and without Preissmann slot.
    void Init(const FluvioInterface::IParametersatzBasis& basis,
              const FluvioInterface::IParametersatzFluvio* fluvio) override;
    /// Replaces the routing model by the Zebev model; reads nothing from the record.
    void Init(const FluvioInterface::IParametersatzZebev& zebev) override;
    /// Runs the simulation on the calling thread; refuses the run (message 122) after a fatal message.
    void Start() override;
    /// Closes the routing model and destroys the engine with every engine object.
    void Close() override;
    /// Validates the network and orders the links; true when every link could be ordered.
    bool PruefeNetztopologie() override;
    /// Smallest conduit Courant time [s] of the last topology check or run; 0 before either.
    double GetCourantTime() const override;
    /// Validates all links, then all nodes, reporting faults as messages.
    void Validate() override;
    /// A new record of the run's volume balance, bound to the engine.
    std::shared_ptr<FluvioInterface::IBilanzDTO> Bilanz() const override;
    /// A new record of the current step's flow rates, bound to the engine.
    std::shared_ptr<FluvioInterface::IBilanzZeitschrittDTO> BilanzZeitschritt() const override;
    /// Evaluates an arithmetic expression of numbers, operators and functions.
    double MatheFunktion(const std::wstring& text) override;

    /// Subscribers called after every routing step; Stop ends the current loop.
    FluvioInterface::EventSubscription& TimeStepEvent() override;
    /// Subscribers called once at the end of the dry-weather pre-run; Stop ends Start without the main run.
    FluvioInterface::EventSubscription& FinishDryWeatherEvent() override;
    /// Subscribers called once at the end of Start, also when the main run was skipped.
    FluvioInterface::EventSubscription& FinishEvent() override;
    /// Subscribers called inside every step to write the node inflows; answer DatenGesetzt.
    FluvioInterface::EventSubscription& GetInflowEvent() override;
    /// Subscribers called once before routing starts when hot start is set, to write the initial state.
    FluvioInterface::EventSubscription& HotStartEvent() override;
    /// Subscribers called for every message; the message is read through Error.
    FluvioInterface::EventSubscription& ErrorEvent() override;
};

} // namespace Orvo::Fluvio::Simulation
