#include "quality/QualityRouting.h"

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Link.h"
#include "network/Node.h"
#include "quality/Pollutant.h"
#include "quality/Treatment.h"
#include "xsect/Xsect.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double MIN_VELOCITY = 1e-10;      ///< [ft/s]
constexpr double MIN_STORED_VOLUME = 1e-10; ///< [ft3]
} // namespace

QualityRouting::QualityRouting(ElementContext& owner) : engine(owner) {}

QualityRouting::~QualityRouting() {
    for (Node* node : engine.nodes) {
        for (Treatment* treatment : node->treatments) {
            if (treatment)
                treatment->BindResidenceTime(nullptr);
        }
    }
}

void QualityRouting::Init() {
    residenceTime.assign(engine.nodes.size(), 0.0);
    linkOldVolume.assign(engine.links.size(), 0.0);
    for (std::size_t i = 0; i < engine.links.size(); ++i)
        linkOldVolume[i] = engine.links[i]->newVolume;
    for (std::size_t i = 0; i < engine.nodes.size(); ++i) {
        for (Treatment* treatment : engine.nodes[i]->treatments) {
            if (treatment)
                treatment->BindResidenceTime(&residenceTime[i]);
        }
    }
}

void QualityRouting::SaveOldQual() {
    for (Node* node : engine.nodes)
        node->SaveOldQual();
    for (std::size_t i = 0; i < engine.links.size(); ++i) {
        Link* link = engine.links[i];
        if (i < linkOldVolume.size())
            linkOldVolume[i] = link->newVolume;
        link->SaveOldQual();
    }
}

double QualityRouting::GetMixedQual(double c, double vOld, double wIn, double qIn, double dt) {
    if (qIn <= Const::ZERO)
        return c;
    const double vIn = qIn * dt;
    const double cIn = wIn * dt / vIn;
    const double cMax = std::max(c, cIn);
    double cMix = (c * vOld + wIn * dt) / (vOld + vIn);
    cMix = std::min(cMix, cMax);
    return cMix > 0.0 ? cMix : 0.0;
}

double QualityRouting::GetReactedQual(Pollutant& pollutant, double c, double vOld, double dt) {
    const double k = pollutant.decayRate;
    if (k == 0.0)
        return c;
    // Explicit decay over the step; a step longer than the decay time leaves nothing of the stored mass.
    double c2 = c * (1.0 - k * dt);
    if (c2 < 0.0)
        c2 = 0.0;
    pollutant.stepLostOut += (c - c2) * vOld / dt;
    return c2;
}

void QualityRouting::Execute(double dt, bool plugFlow) {
    for (Pollutant* pollutant : engine.pollutants)
        pollutant->PrepareStep();
    // Links deliver their mass at the concentration of the previous step; links are mixed after all nodes,
    // so that each sees the final concentration of its upstream node.
    for (Link* link : engine.links)
        link->FindMassFlow();
    for (std::size_t i = 0; i < engine.nodes.size(); ++i) {
        Node& node = *engine.nodes[i];
        double qIn = node.inflow;
        if (node.hasTreatment) {
            if (qIn < Const::ZERO)
                qIn = 0.0;
            for (Treatment* treatment : node.treatments) {
                if (treatment)
                    treatment->SetInflow();
            }
        }
        FindNodeQual(node, i, dt);
        if (node.hasTreatment && node.newDepth > Const::FUDGE) {
            for (Treatment* treatment : node.treatments) {
                if (treatment)
                    treatment->Treat(qIn, dt);
            }
        }
    }
    for (std::size_t i = 0; i < engine.links.size(); ++i) {
        Link& link = *engine.links[i];
        FindLinkQual(link, i < linkOldVolume.size() ? linkOldVolume[i] : link.oldVolume, dt, plugFlow);
    }
}

void QualityRouting::FindNodeQual(Node& node, std::size_t nodeIndex, double dt) {
    if (node.isStorage || node.oldVolume > Const::FUDGE) {
        MixNodeQual(node, nodeIndex, dt);
        return;
    }
    // A node that stores nothing passes on the flow-weighted mean of its inflows.
    const bool flowing = node.inflow > Const::ZERO;
    const std::size_t count = std::min(node.newQual.size(), engine.pollutants.size());
    for (std::size_t p = 0; p < count; ++p)
        node.newQual[p] = flowing ? node.newQual[p] / node.inflow : 0.0;
}

void QualityRouting::MixNodeQual(Node& node, std::size_t nodeIndex, double dt) {
    const double qIn = node.inflow;
    const double vOld = node.oldVolume;
    if (node.isStorage)
        UpdateResidenceTime(node, nodeIndex, dt);
    const std::size_t count = std::min(node.newQual.size(), engine.pollutants.size());
    for (std::size_t p = 0; p < count; ++p) {
        double c = node.oldQual[p];
        // A treated node leaves all removal to its treatments.
        if (!node.hasTreatment)
            c = GetReactedQual(*engine.pollutants[p], c, vOld, dt);
        node.newQual[p] = GetMixedQual(c, vOld, node.newQual[p], qIn, dt);
    }
}

void QualityRouting::UpdateResidenceTime(const Node& node, std::size_t nodeIndex, double dt) {
    if (nodeIndex >= residenceTime.size())
        return;
    double& t = residenceTime[nodeIndex];
    if (node.oldVolume < MIN_STORED_VOLUME) {
        t = 0.0;
        return;
    }
    t = (t + dt) * node.oldVolume / (node.oldVolume + node.inflow * dt);
    if (!(t > 0.0))
        t = 0.0;
}

void QualityRouting::FindLinkQual(Link& link, double vOld, double dt, bool plugFlow) {
    const Node* upstream = link.newFlow >= 0.0 ? link.node1 : link.node2;
    const std::size_t count = std::min(link.newQual.size(), engine.pollutants.size());
    if (!upstream) {
        for (std::size_t p = 0; p < count; ++p)
            link.newQual[p] = 0.0;
        return;
    }
    // Pumps, weirs, orifices and dummy sections hold no water of their own: they pass their upstream
    // concentration on.
    if (!link.isConduit || !link.xsect || link.xsect->isDummy) {
        for (std::size_t p = 0; p < count; ++p)
            link.newQual[p] = p < upstream->newQual.size() ? upstream->newQual[p] : 0.0;
        return;
    }
    if (link.newDepth <= Const::FUDGE) {
        for (std::size_t p = 0; p < count; ++p)
            link.newQual[p] = 0.0;
        return;
    }
    if (plugFlow) {
        FindSFQual(link, dt);
        return;
    }
    const auto& conduit = static_cast<const Conduit&>(link);
    double qIn = std::fabs(conduit.q1) * conduit.barrels;
    const double qOut = std::fabs(conduit.q2) * conduit.barrels;
    const double vNew = link.newVolume;
    // With equal end flows the change of the stored volume stands for the inflow that filled it.
    if (qOut == qIn) {
        qIn += (vNew - vOld) / dt;
        if (!(qIn > 0.0))
            qIn = 0.0;
    }
    for (std::size_t p = 0; p < count; ++p) {
        const double c = GetReactedQual(*engine.pollutants[p], link.oldQual[p], vOld, dt);
        const double wIn = (p < upstream->newQual.size() ? upstream->newQual[p] : 0.0) * qIn;
        link.newQual[p] = GetMixedQual(c, vOld, wIn, qIn, dt);
    }
}

void QualityRouting::FindSFQual(Link& link, double dt) {
    // Plug flow: the water in the conduit left its upstream node one travel time ago.
    const double v = link.GetVelocity(link.newFlow, link.newDepth);
    const double travelTime = v > MIN_VELOCITY ? link.GetLength() / v : dt;
    const std::size_t count = std::min(link.newQual.size(), engine.pollutants.size());
    for (std::size_t p = 0; p < count; ++p) {
        Pollutant& pollutant = *engine.pollutants[p];
        const double c1 = link.node1 && p < link.node1->newQual.size() ? link.node1->newQual[p] : 0.0;
        double c2 = c1;
        if (pollutant.decayRate > 0.0) {
            c2 = c1 * std::exp(-pollutant.decayRate * travelTime);
            if (c2 < 0.0)
                c2 = 0.0;
            pollutant.stepLostOut += (c1 - c2) * link.newFlow;
        }
        link.newQual[p] = c2;
    }
}

} // namespace Orvo::Fluvio::Simulation
