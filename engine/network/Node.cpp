#include "network/Node.h"

#include "network/ElementContext.h"
#include "network/Link.h"

#include <algorithm>

namespace Orvo::Fluvio::Simulation {

namespace {
// Start value of the smallest concentration seen, larger than any real concentration.
constexpr double MIN_QUAL_START = 9999999999999.0;
// Volumes and overflow rates below this are numerical noise of the tree-shaped models.
constexpr double MIN_NODE_VOLUME = 0.0001;
// A level this close below the crown already counts as surcharged [ft].
constexpr double SURCHARGE_TOL = 0.0001;
} // namespace

Node::Node(ElementContext& context) : NetObject(context) {
    context.nodes.push_back(this);
}

Node::~Node() = default;

ElementContext& Node::Context() const {
    // Every node and link is constructed on an element context, which is the registry it is entered in.
    return static_cast<ElementContext&>(*owner);
}

double Node::GetVolume(double depth) {
    return fullDepth > 0.0 ? depth / fullDepth * fullVolume : 0.0;
}

void Node::SetOutletDepth(double yNorm, double yCrit, double z) {
    newDepth = z > 0.0 ? 0.0 : std::min(yNorm, yCrit);
}

double Node::GetSurfArea(double /*depth*/) {
    return 0.0;
}

double Node::GetDepth(double /*volume*/) {
    return 0.0;
}

void Node::CheckOutlets() {
    if (degree > 1)
        Context().RaiseError(ErrorLevel::Fehler, MessageId::NodeMultipleOutlets, name);
}

void Node::InitStats(DateTime startDate) {
    stats.Init(startDate);
}

double Node::GetSystemOutflow(bool& isFlooded) {
    isFlooded = false;
    double result = 0.0;
    // The model is asked last: most nodes have an outlet, and the engine lies outside the node's step state.
    if (degree != 0 || isStorage || !Context().Policy().terminalNodesPassInflow) {
        result = newVolume <= fullVolume ? overflow : 0.0;
        isFlooded = result > 0.0;
        return result;
    }
    // A terminal node of a tree-shaped model passes everything it receives out of the system.
    result = outflow == 0.0 ? inflow : 0.0;
    overflow = 0.0;
    newVolume = 0.0;
    return result;
}

double Node::GetLosses(double /*tStep*/) {
    return 0.0;
}

void Node::UpdateStats(double tStep, DateTime date) {
    if (newDepth > stats.maxDepth) {
        stats.maxDepth = newDepth;
        stats.maxDepthTime = date;
    }
    if (!isOutfall) {
        if (newVolume > fullVolume || overflow > 0.0) {
            stats.floodDuration += tStep;
            stats.floodVolume += overflow * tStep;
            if (Context().Options().waterReturn)
                stats.maxPondedVolume = std::max(stats.maxPondedVolume, newVolume - fullVolume);
        }
        const bool atCrown = newDepth + invertElev + SURCHARGE_TOL >= crownElev;
        // Water ponding above the lid is flooding, not surcharge.
        if (atCrown && (!canPond || newDepth <= fullDepth))
            stats.surchargeDuration += tStep;
    }
    stats.lateralVolume += (oldLatFlow + newLatFlow) * 0.5 * tStep;
    stats.maxLateralFlow = std::max(stats.maxLateralFlow, newLatFlow);
    if (overflow > stats.maxOverflow)
        stats.maxOverflow = overflow;
}

void Node::SetOverflow(double tStep) {
    updated = false;
    overflow = newVolume > fullVolume ? (newVolume - fullVolume) / tStep : 0.0;
}

void Node::SetNewNodeState(double tStep) {
    newVolume = oldVolume + 0.5 * (oldNetInflow + inflow - outflow) * tStep;
    if (newVolume < MIN_NODE_VOLUME)
        newVolume = 0.0;
    overflow = 0.0;
    if (newVolume > fullVolume) {
        overflow = (newVolume - std::max(oldVolume, fullVolume)) / tStep;
        if (overflow < MIN_NODE_VOLUME)
            overflow = 0.0;
        if (!canPond)
            newVolume = fullVolume;
    }
    newDepth = GetDepth(newVolume);
}

void Node::UpdateNodeDepth(double depth) {
    if (!isOutfall && overflow > 0.0)
        depth = fullDepth;
    if (depth > newDepth) {
        newDepth = depth;
        if (fullDepth > 0.0 && depth > fullDepth)
            newDepth = fullDepth;
    }
}

double Node::GetOutflow(Link* /*link*/) {
    return inflow;
}

double Node::GetMaxOutflow(double q, double tStep) {
    if (fullVolume > 0.0)
        q = std::min(q, oldVolume / tStep + inflow);
    return std::max(q, 0.0);
}

void Node::InitState() {
    const auto& options = Context().Options();
    oldDepth = initDepth;
    newDepth = oldDepth;
    crownElev = invertElev;
    canPond = options.allowPonding && pondedArea > 0.0;
    fullVolume = GetVolume(fullDepth);
    // Only storage nodes have a geometry of their own; every other node stores over the minimum area.
    if (fullVolume == 0.0 || !isStorage)
        fullVolume = fullDepth * options.minSurfArea;
    oldVolume = GetVolume(oldDepth);
    newVolume = oldVolume;
    slotVolume = 0.0;
    oldLatFlow = 0.0;
    newLatFlow = 0.0;
}

void Node::Validate() {
    if (initDepth > fullDepth + surDepth)
        Context().RaiseError(ErrorLevel::Fehler, MessageId::InitialDepthTooLarge, name);
}

void Node::Init(const std::wstring& nodeName) {
    if (Context().Options().checkUniqueNames)
        Unique<Node>(nodeName);
    NetObject::Init(nodeName);
}

void Node::InitQual() {
    const auto count = static_cast<std::size_t>(Context().pollutantCount);
    newQual.resize(count, 0.0);
    oldQual.resize(count, 0.0);
    load.resize(count, 0.0);
    stats.minQual.resize(count, MIN_QUAL_START);
    stats.maxQual.resize(count, 0.0);
    externalConc.resize(count, 0.0);
    surfaceConc.resize(count, 0.0);
    dryWeatherConc.resize(count, 0.0);
    treatments.resize(count, nullptr);
}

void Node::InitFlowRouting() {
    crownElev = invertElev;
    inflow = newLatFlow;
    outflow = 0.0;
    if (Context().Options().allowPonding && pondedArea > 0.0 && newDepth > fullDepth)
        newVolume = fullVolume + (newDepth - fullDepth) * pondedArea;
    else
        newVolume = GetVolume(newDepth);
}

void Node::ResetStepFlows(double tStep) {
    oldFlowInflow = inflow;
    oldNetInflow = oldFlowInflow - outflow;
    inflow = newLatFlow;
    outflow = 0.0;
    overflow = newVolume > fullVolume ? (newVolume - fullVolume) / tStep : 0.0;
}

void Node::SaveOldState() {
    oldDepth = newDepth;
    oldLatFlow = newLatFlow;
    oldVolume = newVolume;
}

void Node::SaveOldQual() {
    for (std::size_t i = 0; i < newQual.size(); ++i) {
        oldQual[i] = newQual[i];
        stats.maxQual[i] = std::max(stats.maxQual[i], newQual[i]);
        stats.minQual[i] = std::min(stats.minQual[i], newQual[i]);
        newQual[i] = 0.0;
    }
}

double Node::GetPondedArea(double depth) {
    if (depth <= fullDepth || pondedArea == 0.0)
        return GetSurfArea(depth);
    return pondedArea > 0.0 ? pondedArea : GetSurfArea(fullDepth);
}

double Node::GetPondedDepth(double volume) {
    if (volume <= fullVolume)
        return GetDepth(volume);
    return pondedArea > 0.0 ? fullDepth + (volume - fullVolume) / pondedArea : fullDepth;
}

} // namespace Orvo::Fluvio::Simulation
