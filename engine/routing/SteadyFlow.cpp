#include "routing/SteadyFlow.h"

#include "network/Conduit.h"
#include "network/Divider.h"
#include "network/Link.h"
#include "network/Node.h"
#include "network/Storage.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/TreePassPrefetch.h"
#include "xsect/Xsect.h"

#include <algorithm>

namespace Orvo::Fluvio::Simulation {

SteadyFlow::SteadyFlow(FluvioSimulationImpl& core) : SteadyFlow(core, RouteModelType::SteadyFlowRouting) {}

SteadyFlow::SteadyFlow(FluvioSimulationImpl& core, RouteModelType type) : Routing(core) {
    modelType = type;
}

int SteadyFlow::FlowExecute() {
    Routing::FlowExecute();
    const double dt = routingStep;
    double sum = 0.0;
    const std::size_t count = engine.sortedLinks.size();
    const std::vector<Link*>& sortedLinks = engine.sortedLinks;
    for (std::size_t position = 0; position < count; ++position) {
        PrefetchTreePass(sortedLinks, position);
        Link* link = sortedLinks[position];
        // a storage balances its depth against all its outlets before the first of them draws from it
        if (link->node1 != nullptr && link->node1->isStorage) {
            static_cast<Storage*>(link->node1)->UpdateStorageState(position, dt);
        }
        double qin = SharedInflow(*link, link->GetLinkInflow(dt));
        double qout = 0.0;
        sum += Route(*link, qin, qout);
        link->newFlow = qout;
        if (link->node1 != nullptr) {
            link->node1->outflow += qin;
        }
        if (link->node2 != nullptr) {
            link->node2->inflow += qout;
        }
    }
    if (!engine.links.empty()) {
        sum /= static_cast<double>(engine.links.size());
    }
    // a storage without an outlet only fills
    for (Storage* storage : engine.storages) {
        storage->UpdateStorageState(count, dt);
    }
    const std::vector<Node*>& nodes = engine.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PrefetchAhead(nodes, i, [](const Node& n) { PrefetchFields(n, n.fullVolume, n.inflow, n.canPond); });
        nodes[i]->SetNewNodeState(dt);
    }
    SetNewLinkStates();
    return static_cast<int>(sum + 0.5);
}

double SteadyFlow::SharedInflow(const Link& link, double qin) {
    const Node* node = link.node1;
    // Every outlet of a node draws its whole inflow; of an ordinary node with several outlets, one after
    // another in the link order, each may take only what the ones before it left, or the water would be
    // handed out twice. Storages and dividers split their outflow themselves.
    if (node == nullptr || node->outflow <= 0.0 || node->isStorage ||
        dynamic_cast<const Divider*>(node) != nullptr)
        return qin;
    return std::min(qin, std::max(node->inflow - node->outflow, 0.0));
}

void SteadyFlow::SetNewLinkStates() {
    const std::vector<Link*>& links = engine.links;
    for (std::size_t k = 0; k < links.size(); ++k) {
        PrefetchStatePass(links, k);
        links[k]->SetNewLinkState();
    }
}

int SteadyFlow::RouteLink(Link& link, double& qin, double& qout) {
    qout = qin;
    if (!link.isConduit) {
        return 1;
    }
    auto& conduit = static_cast<Conduit&>(link);
    const Xsect& xsect = *conduit.xsect;
    double q = qin / conduit.barrels;
    double a = 0.0;
    if (xsect.isDummy) {
        a = 0.0;
    } else if (q > conduit.qFull) {
        q = conduit.qFull;
        a = xsect.aFull;
        qin = q * conduit.barrels;
    } else if (q > 0.0) {
        a = conduit.xsect->GetAofS(q / conduit.beta);
    }
    conduit.a1 = a;
    conduit.a2 = a;
    conduit.q1 = q;
    conduit.q2 = q;
    qout = q * conduit.barrels;
    return 1;
}

} // namespace Orvo::Fluvio::Simulation
