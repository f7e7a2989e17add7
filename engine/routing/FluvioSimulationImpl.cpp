#include "routing/FluvioSimulationImpl.h"

#include "control/Control.h"
#include "host/HostEvents.h"
#include "network/Conduit.h"
#include "network/Const.h"
#include "network/Link.h"
#include "network/Node.h"
#include "network/Pump.h"
#include "network/ValueCheck.h"
#include "routing/DynamicWave.h"
#include "routing/KinematicWave.h"
#include "routing/MassBalance.h"
#include "routing/Routing.h"
#include "routing/Statistic.h"
#include "routing/SteadyFlow.h"
#include "routing/TopoSort.h"
#include "routing/Zebev.h"
#include "xsect/Profile.h"

#include <FluvioInterface/Exceptions.h>

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {

constexpr double DefaultRouteStep = 5.0;    // [s], replaces a requested step of 0
constexpr double MinRouteStep = 0.01;       // [s]
constexpr double CourantWholeSeconds = 1.0; // [s], longer Courant steps are cut to whole seconds
constexpr double CourantStepsPerSecond = 100.0;
constexpr double LoopBoundMargin = 1.0;    // [ms] beyond the period, so that the last step is not lost
constexpr double SteadyOutflowShare = 1.1; // pre-run outflow must reach inflow / 1.1
// A sound run loses or gains far less; beyond this the results do not describe the network [%].
constexpr double MillisecondsPerSecond = 1000.0;
constexpr double ContinuityWarningPercent = 10.0;

} // namespace

FluvioSimulationImpl::FluvioSimulationImpl()
    : massBalance(std::make_unique<MassBalance>(*this)), statistics(std::make_unique<Statistic>(*this)),
      control(std::make_unique<Control>(*this)) {
    lifetime->engine = this;
}

FluvioSimulationImpl::~FluvioSimulationImpl() {
    FluvioSimulationImpl::Close();
    routing.reset();
    massBalance.reset();
    statistics.reset();
    control.reset();
}

void FluvioSimulationImpl::Close() {
    lifetime->alive = false;
    if (routing)
        routing->Close();
    Netz::Close();
}

void FluvioSimulationImpl::SetTime(DateTime start, DateTime end, double step) {
    startTime = start;
    endTime = end;
    if (step == 0.0)
        routeStep = DefaultRouteStep;
    else if (step < MinRouteStep)
        routeStep = MinRouteStep;
    else
        routeStep = step;
    if (routing)
        routing->fixedStep = routeStep;
}

std::unique_ptr<Routing> FluvioSimulationImpl::CreateRouting(RouteModelType model) {
    switch (model) {
    case RouteModelType::SteadyFlowRouting:
        return std::make_unique<SteadyFlow>(*this);
    case RouteModelType::ZebevRouting:
        return std::make_unique<Zebev>(*this);
    case RouteModelType::KinematicWaveRouting:
        return std::make_unique<KinematicWave>(*this);
    case RouteModelType::DynamicWaveRouting:
        return std::make_unique<DynamicWave>(*this);
    default:
        return nullptr;
    }
}

void FluvioSimulationImpl::SetRouting(RouteModelType model) {
    routing.reset();
    routing = CreateRouting(model);
    if (routing)
        routing->fixedStep = routeStep;
}

void FluvioSimulationImpl::Validate() {
    for (Link* link : links)
        link->Validate();
    for (Node* node : nodes)
        node->Validate();
}

void FluvioSimulationImpl::InitStates() {
    for (Node* node : nodes)
        node->InitState();
    for (Link* link : links)
        link->InitState();
}

void FluvioSimulationImpl::InitQual() {
    for (Node* node : nodes)
        node->InitQual();
    for (Link* link : links)
        link->InitQual();
}

int32_t FluvioSimulationImpl::ExecRouting() {
    ++stepCount;
    (void)routing->GetRoutingStep();
    return routing->Execute();
}

void FluvioSimulationImpl::ComputeCourantStep() {
    minCourantTime = NoCourantTime;
    for (Conduit* conduit : conduits) {
        conduit->Validate();
        minCourantTime = std::min(minCourantTime, conduit->courantTime);
    }
    if (minCourantTime > CourantWholeSeconds)
        routeStep = std::floor(minCourantTime);
    else
        routeStep = std::floor(minCourantTime * CourantStepsPerSecond) / CourantStepsPerSecond;
    if (routeStep < MinRouteStep)
        routeStep = MinRouteStep;
    if (routing)
        routing->fixedStep = routeStep;
}

bool FluvioSimulationImpl::PruefeNetztopologie() {
    if (!routing) {
        // The check must refuse what the run refuses.
        if (routingRequested)
            ReportMissingRouting();
        SetRouting(RouteModelType::SteadyFlowRouting);
    }
    Validate();
    FindMinCourantTime();
    TopoSort sorter(*this);
    return sorter.SortLinks();
}

void FluvioSimulationImpl::ReportMissingRouting() {
    if (routing || missingRoutingReported)
        return;
    missingRoutingReported = true;
    RaiseError(ErrorLevel::Fatal, MessageId::NoRoutingModel);
}

void FluvioSimulationImpl::Start() {
    ReportMissingRouting();
    if (LevelCount(ErrorLevel::Fatal) > 0) {
        RaiseError(ErrorLevel::Fatal, MessageId::FatalErrorsAbort);
        return;
    }
    // The engine keeps the end state and the balance of its run; a second run would start from neither.
    if (runStarted)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Die Simulation wurde bereits gestartet; ein weiterer Lauf braucht ein neues "
            L"Simulationsobjekt.");
    runStarted = true;
    runAborted = false;
    if (routeStep == 0.0)
        ComputeCourantStep();
    if (options.preRunRequested) {
        if (DryWeatherInit() || runAborted)
            return;
        statesInitialised = preRunCompleted;
    }
    if (!options.dryWeatherInitOnly)
        RunMainLoop();
    // A run that stopped on a broken state or a stalled clock did not complete.
    if (!runAborted)
        (void)RaiseFinishEvent();
}

void FluvioSimulationImpl::FindMinCourantTime() {
    minCourantTime = NoCourantTime;
    for (const Conduit* conduit : conduits)
        minCourantTime = std::min(minCourantTime, conduit->courantTime);
}

void FluvioSimulationImpl::RunMainLoop() {
    Validate();
    // what the host reads back through GetCourantTime, with the step chosen or not
    FindMinCourantTime();
    if (!statesInitialised)
        InitStates();
    InitQual();
    NoteStateWrite();
    routing->Open();
    massBalance->Open();
    statistics->Open();
    control->Prepare();
    stepCount = 0;
    const double bound = (endTime.value - startTime.value) * Const::MSECperDAY + LoopBoundMargin;
    while (routing->elapsedTime < bound && WrittenStateFinite()) {
        const double before = routing->elapsedTime;
        (void)ExecRouting();
        if (StepFailed(before, bound) || RaiseTimeStepEvent())
            break;
    }
    massBalance->UpdateRoutingTotals(routing->routingStep / 2.0);
    massBalance->Report(true);
    if (!runAborted && !std::isfinite(massBalance->flowTotals.storedAtEnd))
        ReportNonFiniteState(stepCount);
    if (!runAborted)
        CheckContinuity();
}

bool FluvioSimulationImpl::StepFailed(double elapsedBefore, double bound) {
    if (runAborted)
        return true;
    if (!BudgetFinite()) {
        ReportNonFiniteState(stepCount);
        return true;
    }
    // A step that does not move the clock would repeat forever.
    if (routing->elapsedTime > elapsedBefore)
        return false;
    if (routing->elapsedTime < bound - LoopBoundMargin) {
        runAborted = true;
        RaiseError(ErrorLevel::Fatal, MessageId::PeriodNotSimulated,
                   ValueCheck::Number(routing->elapsedTime / MillisecondsPerSecond),
                   ValueCheck::Number((bound - LoopBoundMargin) / MillisecondsPerSecond));
    }
    return true;
}

bool FluvioSimulationImpl::BudgetFinite() const {
    const RoutingTotals& t = massBalance->flowTotals;
    return std::isfinite(t.dryWeatherIn + t.surfaceIn + t.externalIn + t.floodedOut + t.systemOut +
                         t.lostOut);
}

bool FluvioSimulationImpl::WrittenStateFinite() {
    if (checkedGeneration == stateGeneration)
        return true;
    checkedGeneration = stateGeneration;
    if (NonFiniteElement().empty())
        return true;
    // Reported as a fault of the step that would read the written state.
    ReportNonFiniteState(stepCount + 1);
    return false;
}

std::wstring FluvioSimulationImpl::NonFiniteElement() const {
    const auto named = [](const Node& node) {
        return (node.isOutfall ? L"Auslass " : L"Schacht ") + std::wstring(node.name);
    };
    for (const Node* node : nodes) {
        if (!std::isfinite(node->externalInflow + node->dryWeatherInflow + node->surfaceInflow +
                           node->newLatFlow))
            return named(*node) + L" (Zufluss)";
        if (!std::isfinite(node->newDepth + node->newVolume))
            return named(*node);
    }
    for (const Link* link : links) {
        if (!std::isfinite(link->newFlow + link->newDepth + link->newVolume + link->targetSetting))
            return (link->isConduit ? L"Rohr " : L"Kante ") + std::wstring(link->name);
    }
    return {};
}

void FluvioSimulationImpl::ReportNonFiniteState(int32_t step) {
    runAborted = true;
    std::wstring element = NonFiniteElement();
    if (element.empty())
        element = L"Bilanz";
    RaiseError(ErrorLevel::Fatal, MessageId::StateNotFinite, element, std::to_wstring(step));
}

void FluvioSimulationImpl::CheckContinuity() {
    const double error = massBalance->flowTotals.errorPercent;
    if (!std::isfinite(error)) {
        ReportNonFiniteState(stepCount);
        return;
    }
    if (std::fabs(error) > ContinuityWarningPercent)
        RaiseError(ErrorLevel::Fehler, MessageId::ContinuityErrorLarge, ValueCheck::Number(error));
}

bool FluvioSimulationImpl::DryWeatherInit() {
    // Puts the main model, the start time and the options back however the pre-run ends.
    struct Restore {
        FluvioSimulationImpl& engine;
        std::unique_ptr<Routing> mainModel;
        DateTime start;
        bool skipSteadySteps;
        double courantFactor;
        ~Restore() {
            if (engine.routing)
                engine.routing->Close();
            engine.routing = std::move(mainModel);
            engine.startTime = start;
            engine.options.skipSteadySteps = skipSteadySteps;
            engine.options.courantFactor = courantFactor;
            if (engine.options.preRunIdealPumps)
                for (Pump* pump : engine.pumps)
                    pump->ExitDryWeatherState();
        }
    } restore{*this, std::move(routing), startTime, options.skipSteadySteps, options.courantFactor};

    preRunCompleted = false;
    options.skipSteadySteps = true;
    if (options.preRunModel)
        routing = CreateRouting(*options.preRunModel);
    // Without a pre-run model of its own the pre-run uses a fresh model of the main model's kind.
    if (!routing && restore.mainModel)
        routing = CreateRouting(restore.mainModel->modelType);
    if (!routing)
        return false;
    routing->isDryWeatherRun = true;
    routing->fixedStep = options.preRunStep;
    if (options.preRunStep == 0.0)
        routing->fixedStep = restore.mainModel ? restore.mainModel->fixedStep : routeStep;
    else
        options.courantFactor = 0.0;

    startTime = startTime.AddSeconds(-options.preRunDuration.value_or(0.0));
    Validate();
    InitStates();
    InitQual();
    NoteStateWrite();
    routing->Open();
    massBalance->Open();
    statistics->Open();
    control->Prepare();
    if (options.preRunIdealPumps)
        for (Pump* pump : pumps)
            pump->InitDryWeatherState();

    stepCount = 0;
    preRunBound = (restore.start.value - startTime.value) * Const::MSECperDAY + LoopBoundMargin;
    double reference = 0.0;
    int32_t steady = 0;
    while (routing->elapsedTime < preRunBound) {
        if (!WrittenStateFinite())
            return false;
        const double before = routing->elapsedTime;
        (void)ExecRouting();
        if (runAborted)
            return false;
        if (!BudgetFinite()) {
            ReportNonFiniteState(stepCount);
            return false;
        }
        if (RaiseTimeStepEvent())
            break;
        const RoutingTotals& rates = massBalance->stepTotals;
        const double q = rates.systemOut;
        if (q >= (rates.dryWeatherIn + rates.externalIn) / SteadyOutflowShare &&
            std::fabs(q - reference) <= options.preRunMinFlowChange) {
            if (steady > options.preRunSteadySteps)
                break;
            ++steady;
        } else {
            steady = 0;
            reference = q;
        }
        if (!(routing->elapsedTime > before))
            break;
    }
    dryWeatherSteps = stepCount;
    preRunCompleted = true;
    massBalance->Report(true);
    return RaiseFinishDryWeatherEvent();
}

bool FluvioSimulationImpl::RaiseExternalInflow(DateTime time) {
    if (host != nullptr)
        return host->FireGetInflowEvent(stepCount, time.value);
    return false;
}

bool FluvioSimulationImpl::RaiseHotStartEvent() {
    if (host != nullptr)
        return host->FireHotStartEvent(stepCount, startTime.value);
    return false;
}

bool FluvioSimulationImpl::RaiseTimeStepEvent() {
    if (host != nullptr)
        return host->FireTimeStepEvent(stepCount, routing->GetDateTime().value);
    return false;
}

bool FluvioSimulationImpl::RaiseFinishEvent() {
    if (host != nullptr)
        return host->FireFinishEvent(stepCount, routing ? routing->GetDateTime().value : startTime.value);
    return false;
}

bool FluvioSimulationImpl::RaiseFinishDryWeatherEvent() {
    if (host != nullptr)
        return host->FireFinishDryWeatherEvent(stepCount, routing->GetDateTime().value);
    return false;
}

void FluvioSimulationImpl::ExchangeNodeInflow(Node& node) {
    // An inflow the host wrote that is no number never reaches the node or the balance: the run stops at the
    // end of this step with the node named, and what it reports up to there stays finite.
    if (!std::isfinite(node.externalInflow + node.dryWeatherInflow + node.surfaceInflow)) {
        if (!runAborted)
            ReportNonFiniteState(stepCount);
        return;
    }
    RoutingTotals& rates = massBalance->stepTotals;
    const auto pollutantTotal = static_cast<std::size_t>(std::max(pollutantCount, 0));
    // Negative and negligible external and dry-weather inflows are dropped; surface inflow is taken as
    // written, negative values included.
    double x = node.externalInflow < Const::FLOW_TOL ? 0.0 : node.externalInflow;
    node.newLatFlow += x;
    rates.externalIn += x;
    // Water that an outfall took back in the previous step carries the external concentration.
    if (node.isOutfall && node.oldNetInflow < 0.0)
        x += std::fabs(node.oldNetInflow);

    double w = 0.0;
    if (!options.noDryWeatherInflow && node.dryWeatherInflow >= Const::FLOW_TOL)
        w = node.dryWeatherInflow;
    node.newLatFlow += w;
    rates.dryWeatherIn += w;

    const double s = options.dryWeatherOnlyInflow ? 0.0 : node.surfaceInflow;
    node.newLatFlow += s;
    rates.surfaceIn += s;

    if (pollutantTotal == 0)
        return;
    // Several pollutants of a node whose inflow concentrations cover them all, as the run's start sizes them,
    // are booked in a plain pass over arrays that do not overlap, whose set-up a single one does not repay;
    // the checked pass below serves any other.
    const std::size_t count = std::min(pollutantTotal, node.newQual.size());
    std::vector<RoutingTotals>& qualTotals = massBalance->stepQualTotals;
    // a single pollutant, the common case, is booked without a loop
    if (count == 1 && !node.externalConc.empty() && !node.dryWeatherConc.empty() &&
        !node.surfaceConc.empty() && !qualTotals.empty()) {
        const double ext = node.externalConc[0] * x;
        const double dry = node.dryWeatherConc[0] * w;
        const double sur = node.surfaceConc[0] * s;
        node.newQual[0] += ext + dry + sur;
        RoutingTotals& mass = qualTotals[0];
        mass.externalIn += ext;
        mass.dryWeatherIn += dry;
        mass.surfaceIn += sur;
        return;
    }
    if (count > 1 && node.externalConc.size() >= count && node.dryWeatherConc.size() >= count &&
        node.surfaceConc.size() >= count && qualTotals.size() >= count) {
        double* __restrict quality = node.newQual.data();
        const double* __restrict externalConc = node.externalConc.data();
        const double* __restrict dryWeatherConc = node.dryWeatherConc.data();
        const double* __restrict surfaceConc = node.surfaceConc.data();
        RoutingTotals* __restrict mass = qualTotals.data();
        for (std::size_t p = 0; p < count; ++p) {
            const double ext = externalConc[p] * x;
            const double dry = dryWeatherConc[p] * w;
            const double sur = surfaceConc[p] * s;
            quality[p] += ext + dry + sur;
            mass[p].externalIn += ext;
            mass[p].dryWeatherIn += dry;
            mass[p].surfaceIn += sur;
        }
        return;
    }
    BookCheckedInflows(node, x, w, s);
}

// The pollutants' inflow mass of a node whose arrays the run's start did not size alike: each value is taken
// where it is there. Apart from the exchange, so that the common paths save no registers for it.
void FluvioSimulationImpl::BookCheckedInflows(Node& node, double x, double w, double s) {
    const auto pollutantTotal = static_cast<std::size_t>(std::max(pollutantCount, 0));
    for (std::size_t p = 0; p < pollutantTotal && p < node.newQual.size(); ++p) {
        const double ext = p < node.externalConc.size() ? node.externalConc[p] * x : 0.0;
        const double dry = p < node.dryWeatherConc.size() ? node.dryWeatherConc[p] * w : 0.0;
        const double sur = p < node.surfaceConc.size() ? node.surfaceConc[p] * s : 0.0;
        node.newQual[p] += ext + dry + sur;
        if (p < massBalance->stepQualTotals.size()) {
            RoutingTotals& mass = massBalance->stepQualTotals[p];
            mass.externalIn += ext;
            mass.dryWeatherIn += dry;
            mass.surfaceIn += sur;
        }
    }
}

double FluvioSimulationImpl::ElapsedTime() const {
    return routing ? routing->elapsedTime : 0.0;
}

RoutingPolicy FluvioSimulationImpl::Policy() const {
    return routing ? routing->Policy() : RoutingPolicy{};
}

const Profile* FluvioSimulationImpl::FindProfile(const std::wstring& profileName) const {
    for (Profile* profile : profiles) {
        if (profile->name == profileName)
            return profile;
    }
    return nullptr;
}

} // namespace Orvo::Fluvio::Simulation
