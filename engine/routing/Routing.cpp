#include "routing/Routing.h"

#include "control/Control.h"
#include "network/Conduit.h"
#include "network/Const.h"
#include "network/ElementPrefetch.h"
#include "network/Junction.h"
#include "network/Link.h"
#include "network/Node.h"
#include "network/Pump.h"
#include "network/Storage.h"
#include "quality/Pollutant.h"
#include "quality/QualityRouting.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/MassBalance.h"
#include "routing/Statistic.h"
#include "routing/TopoSort.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double MillisecondsPerSecond = 1000.0;
constexpr double SecondsPerDay = Const::SECperDAY;
} // namespace

Routing::Routing(FluvioSimulationImpl& owner)
    : engine(owner), linkSorter(std::make_unique<TopoSort>(owner)),
      qualityRouting(std::make_unique<QualityRouting>(owner)) {}

Routing::~Routing() = default;

double Routing::GetRoutingStep() {
    previousStep = routingStep;
    routingStep = fixedStep;
    return routingStep;
}

void Routing::Open() {
    // The order matters to the tree-shaped models only; networks with loops are routed in the order the
    // sort produced and reported by the topology check instead.
    (void)linkSorter->SortLinks();
    InitHotStart();
    Init();
}

void Routing::Close() {}

void Routing::Init() {
    for (Node* node : engine.nodes)
        node->InitFlowRouting();
    for (Link* link : engine.links)
        link->InitFlowRouting();
    plainJunction.clear();
    for (const Node* node : engine.nodes)
        plainJunction.push_back(typeid(*node) == typeid(Junction) ? 1 : 0);
    plainConduit.clear();
    for (const Link* link : engine.links)
        plainConduit.push_back(typeid(*link) == typeid(Conduit) ? 1 : 0);
    qualityRouting->Init();
}

ConduitStateView Routing::ConduitStates() const {
    return {};
}

ConduitWaterScheme Routing::ConduitWater() const {
    return {};
}

int Routing::FlowExecute() {
    if (shortcuts.overflowsSet)
        return 0;
    const std::vector<Node*>& nodes = engine.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PrefetchAhead(nodes, i, [](const Node& n) {
            PrefetchFields(n);
            PrefetchBetween(&n.fullVolume, &n.overflow);
        });
        nodes[i]->SetOverflow(routingStep);
    }
    return 0;
}

void Routing::InitHotStart() {
    if (engine.options.hotStart)
        (void)engine.RaiseHotStartEvent();
}

RoutingPolicy Routing::Policy() const {
    RoutingPolicy policy;
    if (modelType == RouteModelType::DynamicWaveRouting) {
        // The dynamic wave routes each conduit between the heads of its two nodes, so water stays in a node
        // without outlet; its explicit step stays stable only over conduits long enough for it.
        policy.reverseAdverseConduits = true;
        policy.lengthenConduits = true;
        policy.forceMainFriction = true;
        policy.terminalNodesPassInflow = false;
        policy.structuresSeeTailwater = true;
    }
    return policy;
}

DateTime Routing::GetDateTime() const {
    return engine.startTime.AddSeconds(elapsedTime / MillisecondsPerSecond);
}

void Routing::ValidateTreeLayout() {
    linkSorter->ValidateTreeLayout();
}

bool Routing::LateralInflowChanged() const {
    for (const Node* node : engine.nodes) {
        if (std::fabs(node->oldLatFlow - node->newLatFlow) > LATERAL_FLOW_TOL)
            return true;
        if ((node->isOutfall || node->degree == 0) &&
            std::fabs(node->oldFlowInflow - node->inflow) > LATERAL_OUTFLOW_TOL)
            return true;
    }
    return false;
}

void Routing::BookSystemOutflows() {
    BookOutflows(false, 0.0, DateTime());
}

void Routing::BookOutflows(bool nodeStats, double dt, DateTime time) {
    MassBalance& balance = *engine.massBalance;
    // A step skipped as steady lost nothing: the storages kept their state.
    double lossSum = 0.0;
    const auto pollutants = static_cast<std::size_t>(std::max(engine.pollutantCount, 0));
    const std::vector<Node*>& nodes = engine.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PrefetchAhead(nodes, i, [](const Node& n) { PrefetchBetween(&n.stats, &n.converged); });
        Node* node = nodes[i];
        const bool plain = i < plainJunction.size() && plainJunction[i] != 0;
        if (!plain && node->isStorage && !steadyStep)
            lossSum += static_cast<const Storage*>(node)->lastLosses;
        bool flooded = false;
        const double q = plain ? node->Node::GetSystemOutflow(flooded) : node->GetSystemOutflow(flooded);
        if (q != 0.0) {
            balance.BookOutflow(q, flooded);
            for (std::size_t p = 0; p < pollutants && p < node->newQual.size(); ++p)
                balance.BookOutflowMass(p, q * node->newQual[p], flooded);
        }
        if (nodeStats) {
            if (plain)
                node->Node::UpdateStats(dt, time);
            else
                node->UpdateStats(dt, time);
        }
    }
    balance.BookLosses(lossSum);
}

int Routing::Execute() {
    MassBalance& balance = *engine.massBalance;
    const double dt = routingStep;

    // The previous step's rates apply over the first half of this step.
    balance.UpdateRoutingTotals(dt / 2.0);
    DateTime currentTime = GetDateTime();

    for (Pump* pump : engine.pumps)
        pump->CheckSwitchLevels();
    (void)engine.control->Evaluate(currentTime, currentTime.value - engine.startTime.value,
                                   dt / SecondsPerDay);

    const std::vector<Node*>& nodes = engine.nodes;
    const std::vector<Link*>& links = engine.links;
    int actions = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        PrefetchAhead(links, i, [](const Link& l) { PrefetchFields(l.setting); });
        Link* link = links[i];
        if (link->setting != link->targetSetting) {
            link->SetSetting(dt);
            ++actions;
        }
    }

    previousElapsedTime = elapsedTime;
    elapsedTime += MillisecondsPerSecond * dt;
    currentTime = GetDateTime();

    const double stepError = balance.StepContinuityError();
    balance.InitTimeStepTotals();

    if (engine.pollutantCount > 0)
        qualityRouting->SaveOldQual(engine.stateGeneration);

    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PrefetchAhead(nodes, i, [](const Node& n) { PrefetchFields(n.newLatFlow); });
        Node* node = nodes[i];
        node->oldLatFlow = node->newLatFlow;
        node->newLatFlow = 0.0;
    }
    const bool inflowsSet = engine.RaiseExternalInflow(currentTime);
    // Without the steady-step test nothing between the inflow exchange and the node reset looks at more than
    // one node, so a single pass over the nodes serves the exchange, the reset and the overflows. The links
    // keep their old state first, after the host had its say in the inflow event, as in separate passes.
    const bool onePass = !engine.options.skipSteadySteps && !steadyStep;
    if (!onePass) {
        if (inflowsSet) {
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                PrefetchAhead(nodes, i, [](const Node& n) { PrefetchBetween(&n.newLatFlow, &n.converged); });
                engine.ExchangeNodeInflow(*nodes[i]);
            }
        }
        // The test uses the continuity error of the previous step and the lateral inflows of this one.
        if (engine.options.skipSteadySteps) {
            steadyStep = !(previousElapsedTime == 0.0 || actions > 0 || std::fabs(stepError) > FLOW_ERR_TOL ||
                           LateralInflowChanged());
        }
    }

    int iterations = 1;
    if (!steadyStep) {
        // nothing wrote a link's state since the write-back that kept its old state already
        const bool oldStateKept = shortcuts.oldStateKept == engine.stateGeneration;
        shortcuts.oldStateKept.reset();
        for (std::size_t i = 0; i < links.size(); ++i) {
            const bool plain = i < plainConduit.size() && plainConduit[i] != 0;
            if (oldStateKept && plain && statsInWriteBack[i] != 0)
                continue;
            // a conduit keeps its end flows right after the link's step state
            PrefetchAhead(links, i,
                          [](const Link& l) { PrefetchBetween(&l.newFlow, &l.bypassed, CACHE_LINE_BYTES); });
            if (plain)
                static_cast<Conduit*>(links[i])->Conduit::SetOldHydState();
            else
                links[i]->SetOldHydState();
        }
        const bool exchange = onePass && inflowsSet;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            PrefetchAhead(nodes, i, [](const Node& n) { PrefetchBetween(&n.fullVolume, &n.converged); });
            Node* node = nodes[i];
            if (exchange)
                engine.ExchangeNodeInflow(*node);
            node->SaveOldState();
            node->ResetStepFlows(dt);
            if (onePass) {
                if (i < plainJunction.size() && plainJunction[i] != 0)
                    node->Node::SetOverflow(dt);
                else
                    node->SetOverflow(dt);
            }
        }
        shortcuts.overflowsSet = onePass;
        if (!engine.nodes.empty())
            iterations = FlowExecute();
        shortcuts.overflowsSet = false;
    }

    // Pollutants follow the water of every model; what decay and treatment removed counts as reacted mass.
    if (!engine.pollutants.empty()) {
        qualityRouting->Execute(dt, modelType == RouteModelType::SteadyFlowRouting, ConduitStates(),
                                balance.LinksPassThrough(), ConduitWater());
        for (std::size_t p = 0; p < engine.pollutants.size() && p < balance.stepQualTotals.size(); ++p)
            balance.stepQualTotals[p].lostOut += engine.pollutants[p]->stepLostOut;
    }

    // A node's statistics read only its own state, which its booking leaves as the statistics would find it
    // after all bookings, so one pass over the nodes serves both.
    const bool withStats = !engine.links.empty();
    BookOutflows(withStats, dt, currentTime);
    balance.UpdateRoutingTotals(dt / 2.0);
    if (withStats)
        engine.statistics->UpdateLinkStats(dt, currentTime, iterations,
                                           shortcuts.linkStatsUpdated ? &statsInWriteBack : nullptr);
    shortcuts.linkStatsUpdated = false;
    return 0;
}

} // namespace Orvo::Fluvio::Simulation
