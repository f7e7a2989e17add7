/*
 * Forms the host's entry point to a simulation: it takes in the network and the parameters, runs
 * the engine and hands out results. Network records, the unit system and event subscriptions are
 * forwarded to the base class. Init translates the parameter records into engine options with the
 * help of ReadOptions and ReadPreRun. Init, Start, Validate and the topology check hold a
 * CallScope while they run, whereas Close and PerformanceHinweise only test that no such call is
 * active. Result records are bound to the engine's liveness token.
 */
#include <Fluvio/FluvioSimulation.h>

#include "host/BilanzDTO.h"
#include "host/BilanzZeitschrittDTO.h"
#include "host/CallScope.h"
#include "host/ParameterCheck.h"
#include "network/DateTime.h"
#include "network/NetObject.h"
#include "network/ProjectOptions.h"
#include "network/UnitConverter.h"
#include "quality/MathExpression.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/Exceptions.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace Orvo::Fluvio::Simulation {

using namespace FluvioInterface;

namespace {

using SurfaceAreaType = ProjectOptions::SurfaceAreaType;
using PondedAreaType = ProjectOptions::PondedAreaType;

// Routing models of the host's routing models 0, 1, 2.
constexpr RouteModelType ModelOfHostModel[] = {RouteModelType::SteadyFlowRouting,
                                               RouteModelType::KinematicWaveRouting,
                                               RouteModelType::DynamicWaveRouting};
// 304.8 mm per foot times 86400 s per day: mm/d into ft/s, independent of the unit system.
constexpr double MmPerDayPerFtPerSecond = 26334720.0;
// Elements of one kind that a capacity hint reserves at most.
constexpr int64_t LargestCapacityHint = 10'000'000;

// The routing model of a host routing model; none for a value outside the named ones.
std::optional<RouteModelType> DriverModel(ERoutingModell model) {
    const auto value = static_cast<int32_t>(model);
    // Keeps the array index within 0 to 2. For example, 2 gives DynamicWaveRouting, while 3 gives
    // no model and leaves the caller's present setting in place.
    if (value < 0 || value > 2)
        return std::nullopt;
    return ModelOfHostModel[value];
}

// Surcharge, ponding, iteration and inflow options, in the order the engine has always read them.
void ReadOptions(ProjectOptions& options, const IParametersatzFluvio& fluvio, const UnitConverter& units) {
    // The host's numbers are kept as they are, so that a value outside the named ones selects no area.
    const auto pondedMethod = static_cast<PondedAreaType>(fluvio.Schachtueberstauflaeche());
    // Every value other than NoPonding switches ponding on, including one outside the named
    // methods.
    options.allowPonding = pondedMethod != PondedAreaType::NoPonding;
    options.preissmannSlot = fluvio.PreissmannSlot();
    options.surfaceAreaMethod = static_cast<SurfaceAreaType>(fluvio.Schachtoberflaechenberechnung());
    // An area the host leaves out is stored as 0.
    options.globalSurfaceArea = units.Area(fluvio.GlobaleSchachtoberflaeche().value_or(0.0));
    options.pondedAreaMethod = pondedMethod;
    options.globalPondedArea = units.Area(fluvio.GlobaleSchachtueberstauflaeche().value_or(0.0));
    options.headTol = units.Length(fluvio.HoehendifferenzEinstauiteration());
    // One trial more than the host's count of further trials; saturated at the largest count.
    options.maxTrials = static_cast<int32_t>(
        std::min<int64_t>(int64_t{fluvio.MaxEinstauiterationen()} + 1, std::numeric_limits<int32_t>::max()));
    options.skipSteadySteps = fluvio.UeberspringeStabilenZustand();
    // An empty optional here, as with the other optional values below, leaves the engine's present
    // value standing rather than setting it to zero.
    if (const auto step = fluvio.ZeitschrittRohrverlaengerung())
        options.lengtheningStep = *step;
    if (const auto factor = fluvio.CourantFaktor())
        options.courantFactor = *factor;
    // Has to come after the Courant factor is read: a fixed time step overrides any factor the
    // host supplied along with it, and 0 stands for no Courant-based step variation.
    if (!fluvio.VariablerZeitschritt())
        options.courantFactor = 0.0;
    if (const auto minStep = fluvio.MinimalerZeitschritt())
        options.minRouteStep = *minStep;
    const auto criterion = static_cast<int32_t>(fluvio.GrenzabflussKriterium());
    // A criterion outside 0 to 2 is ignored, and the present one stays.
    if (criterion >= 0 && criterion <= 2)
        options.normalFlowLimited = static_cast<ProjectOptions::NormalFlowType>(criterion);
    options.dryWeatherOnlyInflow = fluvio.NurTrockenwetterzufluss();
    options.noDryWeatherInflow = !fluvio.TrockenwetterzuflussJa();
    options.dryWeatherInitOnly = fluvio.NurTrockenwetterInit();
    options.waterReturn = fluvio.Wasserrueckfuehrung();
    if (const auto rate = fluvio.Verdunstungsrate())
        options.evaporationRate = *rate / MmPerDayPerFtPerSecond;
    options.doubleTrapezoid = fluvio.AnsatzDoppeltrapezKlassisch();
    const auto minLength = fluvio.Mindesthaltungslaenge();
    // Leaving out the minimum length is itself a setting: it turns the limit off, and the stored
    // length is not touched.
    options.noMinConduitLength = !minLength.has_value();
    if (minLength)
        options.minConduitLength = units.Length(*minLength);
    // Only ever switches the hot start on; a false answer does not clear a flag that is already
    // set.
    if (fluvio.HotStart())
        options.hotStart = true;
}

// The dry-weather pre-run block, read only when a pre-run is requested and no hot start replaces it.
void ReadPreRun(ProjectOptions& options, const IParametersatzFluvio& fluvio, const UnitConverter& units) {
    const double preRunSeconds = fluvio.TWVorlauf().count();
    // Written as a negated comparison so that a NaN duration is turned away together with zero and
    // negative ones.
    if (!(preRunSeconds > 0.0) || options.hotStart)
        return;
    options.preRunRequested = true;
    // The pre-run needs the dry-weather inflow it is named after.
    options.noDryWeatherInflow = false;
    options.preRunMinFlowChange = units.Flow(fluvio.TWMinDurchflussaenderung());
    options.preRunStep = fluvio.TWZeitschritt().count();
    options.preRunSteadySteps = fluvio.TWKonstanteZeitschritte();
    options.preRunIdealPumps = fluvio.TWIdealePumpen();
    // An unnamed host model leaves preRunModel as it was.
    if (const auto model = DriverModel(fluvio.TWRoutingModell()))
        options.preRunModel = *model;
    options.preRunDuration = preRunSeconds;
}

} // namespace

FluvioSimulation::FluvioSimulation() = default;

FluvioSimulation::~FluvioSimulation() = default;

std::shared_ptr<ISchachtDTO> FluvioSimulation::Add(const ISchacht& record) {
    // The qualification is essential in these forwarders: a plain Add(record) would pick this same
    // overload and recurse without end.
    return Simulation::Add(record);
}

std::shared_ptr<ISpeicherschachtDTO> FluvioSimulation::Add(const ISpeicherschacht& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IAuslassDTO> FluvioSimulation::Add(const IAuslass& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IAbzweigDTO> FluvioSimulation::Add(const IAbzweig& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IRohrDTO> FluvioSimulation::Add(const IRohr& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IPumpeDTO> FluvioSimulation::Add(const IPumpe& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IWehrDTO> FluvioSimulation::Add(const IWehr& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IGrundSeitenauslassDTO> FluvioSimulation::Add(const IGrundSeitenauslass& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IDrosselDTO> FluvioSimulation::Add(const IDrossel& record) {
    return Simulation::Add(record);
}

std::shared_ptr<ISchieberDTO> FluvioSimulation::Add(const ISchieber& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IQReglerDTO> FluvioSimulation::Add(const IQRegler& record) {
    return Simulation::Add(record);
}

std::shared_ptr<IHReglerDTO> FluvioSimulation::Add(const IHRegler& record) {
    return Simulation::Add(record);
}

std::shared_ptr<ISchmutzfrachtDTO> FluvioSimulation::Add(const ISchmutzfracht& record) {
    return Simulation::Add(record);
}

std::shared_ptr<ISonderprofilDTO> FluvioSimulation::Add(const ISonderprofil& record) {
    return Simulation::Add(record);
}

void FluvioSimulation::Add(const IZeitmuster& record) {
    Simulation::Add(record);
}

void FluvioSimulation::Add(const IKurve& record) {
    Simulation::Add(record);
}

void FluvioSimulation::Add(const IRegel& record) {
    Simulation::Add(record);
}

void FluvioSimulation::Add(const IAbwasserbehandlung& record) {
    Simulation::Add(record);
}

void FluvioSimulation::Einheitensystem(EEinheitensystem value) {
    Simulation::Einheitensystem(value);
}

void FluvioSimulation::PerformanceHinweise(const IPerformanceHinweise& hints) {
    // Reserving can move the containers' storage, which a running call may be working on.
    CallScope::RefuseWhileActive(*this);
    FluvioSimulationImpl& engine = Engine();
    engine.options.checkUniqueNames = hints.TesteEindeutigkeit();
    // Negative counts are no sizes: they reserve nothing. A hint is no promise, so a count beyond any
    // network reserves only what the largest one needs instead of failing for want of memory.
    int64_t total = 0;
    if (const auto pipes = hints.AnzahlRohre(); pipes && *pipes > 0) {
        // A hint of 50,000,000 pipes reserves 10,000,000; a missing, zero or negative hint skips
        // the block.
        const auto count = static_cast<std::size_t>(std::min<int64_t>(*pipes, LargestCapacityHint));
        engine.conduits.reserve(count);
        engine.links.reserve(count);
        total += static_cast<int64_t>(count);
    }
    if (const auto manholes = hints.AnzahlSchaechte(); manholes && *manholes > 0) {
        const auto count = static_cast<std::size_t>(std::min<int64_t>(*manholes, LargestCapacityHint));
        engine.junctions.reserve(count);
        engine.nodes.reserve(count);
        total += static_cast<int64_t>(count);
    }
    // The total adds up the capped counts, so it is at most 20,000,000.
    if (total > 0)
        engine.allObjects.reserve(static_cast<std::size_t>(total));
}

std::shared_ptr<IErrorDTO> FluvioSimulation::Error() const {
    return Simulation::Error();
}

void FluvioSimulation::Init(const IParametersatzBasis& basis, const IParametersatzFluvio* fluvio) {
    CallScope call(*this);
    FluvioSimulationImpl& engine = Engine();
    // Comes before the settings below are written, so that parameters refused with an exception
    // leave them as they were.
    ParameterCheck::Check(engine, basis, fluvio);
    const double step = basis.SimulationZeitschritt();
    engine.SetTime(DateTime(basis.SimulationAnfang()), DateTime(basis.SimulationEnde()), step);
    // Without a Fluvio record the run uses the kinematic wave, no ponding and surface areas taken
    // from the links. Only the options listed here are reset; the others keep their present
    // values.
    if (fluvio == nullptr) {
        engine.SetRouting(RouteModelType::KinematicWaveRouting);
        engine.options.allowPonding = false;
        engine.options.surfaceAreaMethod = SurfaceAreaType::FromLinks;
        engine.options.globalSurfaceArea = 0.0;
        engine.options.pondedAreaMethod = PondedAreaType::NoPonding;
        engine.options.globalPondedArea = 0.0;
        engine.options.preissmannSlot = false;
        engine.routingRequested = true;
        return;
    }
    // A model outside the named ones keeps the one selected before, yet routing is still
    // requested.
    if (const auto model = DriverModel(fluvio->RoutingModell()))
        engine.SetRouting(*model);
    engine.routingRequested = true;
    // Kept unbounded so that a step of 0 still selects the Courant step when the run starts.
    engine.routeStep = step;
    // Lengths, areas and flows are converted with the input units in force at this moment.
    ReadOptions(engine.options, *fluvio, *engine.inputUnits);
    // Must follow ReadOptions: it tests the hotStart flag that may be set there, and it overwrites
    // the noDryWeatherInflow setting made there.
    ReadPreRun(engine.options, *fluvio, *engine.inputUnits);
}

void FluvioSimulation::Init(const IParametersatzZebev&) {
    CallScope call(*this);
    // Sets the routing model only. The other Init overload sets it too, so when both are called
    // the later one decides, unless that one was given a model outside the named ones.
    Engine().SetRouting(RouteModelType::ZebevRouting);
}

void FluvioSimulation::Start() {
    // Held until the run returns, so the guard also covers handlers that are called from within
    // it.
    CallScope call(*this);
    Engine().Start();
}

void FluvioSimulation::Close() {
    // A running call still works on the engine's objects, so closing has to wait until it has
    // returned.
    CallScope::RefuseWhileActive(*this);
    Engine().Close();
    Clear();
}

bool FluvioSimulation::PruefeNetztopologie() {
    CallScope call(*this);
    return Engine().PruefeNetztopologie();
}

double FluvioSimulation::GetCourantTime() const {
    // Takes no CallScope, so a handler may ask for this value during a run.
    return Engine().minCourantTime;
}

void FluvioSimulation::Validate() {
    CallScope call(*this);
    Engine().Validate();
}

std::shared_ptr<IBilanzDTO> FluvioSimulation::Bilanz() const {
    FluvioSimulationImpl& engine = Engine();
    // The record receives the token along with the engine reference. The host may keep it beyond
    // Close, and the token is what lets it throw then. Each call creates a new record, but all of
    // them read the same live totals.
    return std::make_shared<BilanzDTO>(engine, engine.lifetime);
}

std::shared_ptr<IBilanzZeitschrittDTO> FluvioSimulation::BilanzZeitschritt() const {
    FluvioSimulationImpl& engine = Engine();
    return std::make_shared<BilanzZeitschrittDTO>(engine, engine.lifetime);
}

double FluvioSimulation::MatheFunktion(const std::wstring& text) {
    (void)Engine();
    // A local object, parsed anew for each call, so neither the text nor the result is kept in the
    // facade.
    MathExpression expression;
    expression.Create(text, nullptr);
    return expression.Evaluate();
}

EventSubscription& FluvioSimulation::TimeStepEvent() {
    // Passed on by reference, so that the host's += acts on the subscription object itself.
    return Simulation::TimeStepEvent();
}

EventSubscription& FluvioSimulation::FinishDryWeatherEvent() {
    return Simulation::FinishDryWeatherEvent();
}

EventSubscription& FluvioSimulation::FinishEvent() {
    return Simulation::FinishEvent();
}

EventSubscription& FluvioSimulation::GetInflowEvent() {
    return Simulation::GetInflowEvent();
}

EventSubscription& FluvioSimulation::HotStartEvent() {
    return Simulation::HotStartEvent();
}

EventSubscription& FluvioSimulation::ErrorEvent() {
    return Simulation::ErrorEvent();
}

} // namespace Orvo::Fluvio::Simulation
