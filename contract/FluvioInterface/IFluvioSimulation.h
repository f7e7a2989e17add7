#pragma once
// The facade through which a host drives one engine instance.

#include <FluvioInterface/EEinheitensystem.h>
#include <FluvioInterface/EventSubscription.h>
#include <FluvioInterface/IAbwasserbehandlung.h>
#include <FluvioInterface/IAbzweig.h>
#include <FluvioInterface/IAbzweigDTO.h>
#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IAuslassDTO.h>
#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IBilanzZeitschrittDTO.h>
#include <FluvioInterface/IDrossel.h>
#include <FluvioInterface/IDrosselDTO.h>
#include <FluvioInterface/IErrorDTO.h>
#include <FluvioInterface/IGrundSeitenauslass.h>
#include <FluvioInterface/IGrundSeitenauslassDTO.h>
#include <FluvioInterface/IHRegler.h>
#include <FluvioInterface/IHReglerDTO.h>
#include <FluvioInterface/IKurve.h>
#include <FluvioInterface/IOffenesSonderprofilZusatz.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IParametersatzZebev.h>
#include <FluvioInterface/IPerformanceHinweise.h>
#include <FluvioInterface/IPumpe.h>
#include <FluvioInterface/IPumpeDTO.h>
#include <FluvioInterface/IQRegler.h>
#include <FluvioInterface/IQReglerDTO.h>
#include <FluvioInterface/IRegel.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/IRohrDTO.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ISchieber.h>
#include <FluvioInterface/ISchieberDTO.h>
#include <FluvioInterface/ISchmutzfracht.h>
#include <FluvioInterface/ISchmutzfrachtDTO.h>
#include <FluvioInterface/ISonderprofil.h>
#include <FluvioInterface/ISonderprofilDTO.h>
#include <FluvioInterface/ISpeicherschacht.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>
#include <FluvioInterface/IWehr.h>
#include <FluvioInterface/IWehrDTO.h>
#include <FluvioInterface/IZeitmuster.h>

#include <memory>
#include <string>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// One engine instance: one network, one parameter set, one run.
/// The engine reads a record only during the call that hands it over and keeps no reference to it.
class IFluvioSimulation {
public:
    virtual ~IFluvioSimulation() = default;

    /// Adds a manhole and returns its live result record.
    virtual std::shared_ptr<ISchachtDTO> Add(const ISchacht& record) = 0;
    /// Adds a storage manhole and returns its live result record.
    virtual std::shared_ptr<ISpeicherschachtDTO> Add(const ISpeicherschacht& record) = 0;
    /// Adds an outfall and returns its live result record.
    virtual std::shared_ptr<IAuslassDTO> Add(const IAuslass& record) = 0;
    /// Adds a flow divider and returns its live result record.
    virtual std::shared_ptr<IAbzweigDTO> Add(const IAbzweig& record) = 0;
    /// Adds a pipe and returns its live result record.
    virtual std::shared_ptr<IRohrDTO> Add(const IRohr& record) = 0;
    /// Adds a pump and returns its live result record.
    virtual std::shared_ptr<IPumpeDTO> Add(const IPumpe& record) = 0;
    /// Adds a weir and returns its live result record.
    virtual std::shared_ptr<IWehrDTO> Add(const IWehr& record) = 0;
    /// Adds a bottom or side outlet (orifice) and returns its live result record.
    virtual std::shared_ptr<IGrundSeitenauslassDTO> Add(const IGrundSeitenauslass& record) = 0;
    /// Adds a throttle (outlet) and returns its live result record.
    virtual std::shared_ptr<IDrosselDTO> Add(const IDrossel& record) = 0;
    /// Adds a slide gate and returns its live result record.
    virtual std::shared_ptr<ISchieberDTO> Add(const ISchieber& record) = 0;
    /// Adds a flow regulator and returns its live result record.
    virtual std::shared_ptr<IQReglerDTO> Add(const IQRegler& record) = 0;
    /// Adds a level regulator and returns its live result record.
    virtual std::shared_ptr<IHReglerDTO> Add(const IHRegler& record) = 0;
    /// Adds a pollutant and returns its live result record.
    virtual std::shared_ptr<ISchmutzfrachtDTO> Add(const ISchmutzfracht& record) = 0;
    /// Adds a special profile (an open one when the record also implements IOffenesSonderprofilZusatz).
    virtual std::shared_ptr<ISonderprofilDTO> Add(const ISonderprofil& record) = 0;
    /// Adds a time pattern.
    virtual void Add(const IZeitmuster& record) = 0;
    /// Adds a curve or table.
    virtual void Add(const IKurve& record) = 0;
    /// Adds a control rule.
    virtual void Add(const IRegel& record) = 0;
    /// Adds a pollutant treatment.
    virtual void Add(const IAbwasserbehandlung& record) = 0;

    /// Selects the unit system of the records added afterwards and of all result records (default SI).
    virtual void Einheitensystem(EEinheitensystem value) = 0;
    /// Sets the uniqueness test and reserves list capacity; call before the first Add.
    virtual void PerformanceHinweise(const IPerformanceHinweise& hints) = 0;
    /// A snapshot of the last message the engine raised.
    virtual std::shared_ptr<IErrorDTO> Error() const = 0;

    /// Hands over period, step and options; a null Fluvio set selects the kinematic wave without ponding.
    virtual void Init(const IParametersatzBasis& basis, const IParametersatzFluvio* fluvio) = 0;
    /// Replaces the routing model by the Zebev model; call after the two-set Init.
    virtual void Init(const IParametersatzZebev& zebev) = 0;
    /// Runs the whole simulation on the calling thread, raising the events.
    virtual void Start() = 0;
    /// Destroys the engine and every engine object; result records become unusable.
    virtual void Close() = 0;
    /// Validates the network and orders the links; true when the ordering succeeded.
    virtual bool PruefeNetztopologie() = 0;
    /// Smallest conduit Courant time [s] of the last topology check or run; 0 before either.
    virtual double GetCourantTime() const = 0;
    /// Validates all links, then all nodes, reporting faults as messages.
    virtual void Validate() = 0;
    /// A new record of the run's volume balance, bound to the engine.
    virtual std::shared_ptr<IBilanzDTO> Bilanz() const = 0;
    /// A new record of the current step's flow rates, bound to the engine.
    virtual std::shared_ptr<IBilanzZeitschrittDTO> BilanzZeitschritt() const = 0;
    /// Evaluates an arithmetic expression of numbers, operators and functions.
    virtual double MatheFunktion(const std::wstring& text) = 0;

    /// Raised after every routing step; Stop ends the current loop.
    virtual EventSubscription& TimeStepEvent() = 0;
    /// Raised once at the end of the dry-weather pre-run; Stop ends the run without the main run.
    virtual EventSubscription& FinishDryWeatherEvent() = 0;
    /// Raised once at the end of the run.
    virtual EventSubscription& FinishEvent() = 0;
    /// Raised inside every routing step; answer DatenGesetzt after writing the node inflows.
    virtual EventSubscription& GetInflowEvent() = 0;
    /// Raised once before routing starts when hot start is set; write the initial state then.
    virtual EventSubscription& HotStartEvent() = 0;
    /// Raised for every message; read it through Error.
    virtual EventSubscription& ErrorEvent() = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
