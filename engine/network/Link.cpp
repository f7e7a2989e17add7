/*
 * Holds what links of any kind share: the connection to their two end nodes, the old and new state
 * of a step, the running statistics, and the pollutant load handed to a node. Init enters the link
 * in the link lists of both nodes, and later methods rely on those lists and on the node pointers,
 * which may be null after a failed lookup. In a step, SetOldHydState keeps the previous state
 * before new values arrive, and RecordStats afterwards compares the two. For hydraulic figures
 * such as velocity or normal depth the base class simply answers 0.
 */
#include "network/Link.h"

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/Outfall.h"
#include "xsect/Xsect.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
// Unit weight of water over the horsepower unit, turning ft * ft3/s into horsepower.
constexpr double FT_LBF_PER_HP = 8.814;
// A link carries flow above this magnitude [ft3/s].
constexpr double FLOWING_LIMIT = 1e-05;

// Flow per barrel of a conduit, whole flow of any other link.
double FlowPerBarrel(const Link& link) {
    const double q = std::fabs(link.newFlow);
    if (!link.isConduit)
        return q;
    const auto barrels = static_cast<const Conduit&>(link).barrels;
    // Three barrels carrying 6 cfs give 2 cfs each; a count of 0 would divide by zero, so the
    // whole flow is returned.
    return barrels > 0 ? q / barrels : q;
}
} // namespace

Link::Link(ElementContext& context) : NetObject(context) {
    context.links.push_back(this);
}

Link::~Link() = default;

ElementContext& Link::Context() const {
    // Every node and link is constructed on an element context, which is the registry it is entered in.
    return static_cast<ElementContext&>(*owner);
}

// The start flow is added to sums the nodes already hold, so these must be cleared beforehand and
// the call made once per link. The sign is kept: a negative flow lowers both sums.
void Link::InitFlowRouting() {
    if (node1)
        node1->outflow += newFlow;
    if (node2)
        node2->inflow += newFlow;
    if (!isConduit)
        RaiseUnpipedCrowns();
}

void Link::RaiseUnpipedCrowns() const {
    // Without a pipe crown the node equations would take a manhole that only pumps, weirs or gates reach
    // as surcharged from its invert up, and it could not fill: it keeps a free surface up to its full depth.
    for (Node* node : {node1, node2}) {
        if (!node || node->isOutfall)
            continue;
        const bool piped = std::any_of(node->links.begin(), node->links.end(),
                                       [](const Link* other) { return other->isConduit; });
        // Taking the maximum never lowers a crown, so several unpiped links at one node can repeat
        // this without harm.
        if (!piped)
            node->crownElev = std::max(node->crownElev, node->invertElev + node->fullDepth);
    }
}

double Link::GetYnorm(double /*q*/) {
    return 0.0;
}

double Link::GetYcrit(double /*q*/) {
    return 0.0;
}

// Deepens a manhole that is too shallow for the link's opening: with an offset of 0.5 ft and a
// full height of 2 ft, a depth of 2 ft becomes 2.5 ft. Storage nodes keep their own depth. The
// offsets must already be heights above the invert.
void Link::Validate() {
    if (!xsect)
        return;
    if (node1 && !node1->isStorage)
        node1->fullDepth = std::max(node1->fullDepth, offset1 + xsect->yFull);
    if (node2 && !node2->isStorage)
        node2->fullDepth = std::max(node2->fullDepth, offset2 + xsect->yFull);
}

void Link::SetSetting(double /*tStep*/) {
    setting = targetSetting;
}

void Link::InitStats() {
    stats.Init(Context().StartTime());
}

void Link::SetOldHydState() {
    oldDepth = newDepth;
    oldFlow = newFlow;
    oldVolume = newVolume;
}

void Link::UpdateStats(double tStep, DateTime date) {
    RecordStats(tStep, date, GetVelocity(std::fabs(newFlow), newDepth));
}

// v is a speed without sign; the direction comes from newFlow. oldFlow must still be the flow of
// the previous step, or the trend would see the wrong change.
void Link::RecordStats(double tStep, DateTime date, double v) {
    const double q = newFlow;
    const double dq = newFlow - oldFlow;
    if (std::fabs(stats.maxFlow) < std::fabs(q)) {
        stats.maxFlow = q;
        stats.maxFlowTime = date;
    }
    // The volume is signed, so reverse flow reduces it, while the duration grows in either
    // direction.
    if (std::fabs(q) > FLOWING_LIMIT) {
        stats.flowDuration += tStep;
        stats.flowVolume += q * tStep;
    }
    velocity = v;
    signedVelocity = q < 0.0 ? -velocity : velocity;
    if (std::fabs(stats.maxVelocity) < velocity) {
        stats.maxVelocity = signedVelocity;
        stats.maxVelocityTime = date;
    }
    stats.maxDepth = std::max(stats.maxDepth, newDepth);
    // The end level maxima start at the MISSING marker rather than 0, and the first value above it
    // replaces it.
    if (y1 > stats.maxY1) {
        stats.maxY1 = y1;
        stats.maxY1Time = date;
    }
    if (y2 > stats.maxY2) {
        stats.maxY2 = y2;
        stats.maxY2Time = date;
    }
    stats.UpdateTrend(dq);
}

double Link::GetVelocity(double /*q*/, double /*y*/) {
    return 0.0;
}

void Link::SetNewLinkState() {
    newDepth = 0.0;
    newVolume = 0.0;
}

// A setting of 0 means closed: the node is then not asked for any flow.
double Link::GetInflow() {
    if (setting == 0.0 || !node1)
        return 0.0;
    return node1->GetOutflow(this);
}

double Link::GetLinkInflow(double tStep) {
    return node1 ? node1->GetMaxOutflow(0.0, tStep) : 0.0;
}

// Old and new flow both start at q0, so the first comparison does not see the start flow as a
// change. Equal settings leave SetSetting nothing to change until a new target is given.
void Link::InitState() {
    oldFlow = q0;
    newFlow = q0;
    oldDepth = 0.0;
    newDepth = 0.0;
    oldVolume = 0.0;
    newVolume = 0.0;
    setting = 1.0;
    targetSetting = 1.0;
}

double Link::GetFroude(double /*v*/, double /*y*/) {
    return 0.0;
}

// Returns true if a gate blocks the flow q. With direction 1, a flow of -2 gives a negative
// product and is stopped by the link's own gate. A flow of 0 has no source node and is never
// blocked.
bool Link::SetFlapGate(double q) {
    if (hasFlapGate && direction * q < 0.0)
        return true;
    // Flow that would leave an outfall runs into the network; the outfall's own flap gate stops it.
    Node* source = q > 0.0 ? node1 : (q < 0.0 ? node2 : nullptr);
    return source && source->isOutfall && static_cast<const Outfall*>(source)->hasFlapGate;
}

void Link::FindMassFlow() {
    const double q = newFlow;
    // Reverse flow delivers to the upstream node.
    Node* receiver = q >= 0.0 ? node2 : node1;
    if (!receiver)
        return;
    const std::size_t count = std::min(oldQual.size(), receiver->newQual.size());
    // The receiver collects flow times concentration, not a concentration: 2 cfs at 10 adds 20.
    // Contributions of several links add up, so newQual of the node must be cleared before the
    // first one.
    for (std::size_t i = 0; i < count; ++i)
        receiver->newQual[i] += std::fabs(q) * oldQual[i];
}

void Link::ConvertOffsets() {}

double Link::GetOffsetHeight(double h, double elev) {
    return std::max(h - elev, 0.0);
}

double Link::GetLength() {
    return 0.0;
}

double Link::GetSlope() {
    return 0.0;
}

// Nodes must be registered before their links, since they are looked up by name. If one end is
// missing, the error is raised, its pointer stays null and the other end is still connected.
void Link::Init(const std::wstring& upName, const std::wstring& downName) {
    node1 = GetByName<Node>(upName);
    if (node1)
        node1->links.push_back(this);
    else
        Context().RaiseError(ErrorLevel::Fatal, MessageId::UpperNodeNotFound, name, upName);
    node2 = GetByName<Node>(downName);
    if (node2)
        node2->links.push_back(this);
    else
        Context().RaiseError(ErrorLevel::Fatal, MessageId::LowerNodeNotFound, name, downName);
}

void Link::SetOutfallDepth() {
    Node* outfall = nullptr;
    double z = 0.0;
    // The downstream end is tried first; the upstream end counts only if the downstream node is no
    // outfall.
    if (node2 && node2->isOutfall) {
        outfall = node2;
        z = offset2;
    } else if (node1 && node1->isOutfall) {
        outfall = node1;
        z = offset1;
    }
    if (!outfall)
        return;
    double yNorm = 0.0;
    double yCrit = 0.0;
    // Depths are those of a single barrel, hence the divided flow. Other links pass 0 for both
    // depths.
    if (isConduit) {
        const double q = FlowPerBarrel(*this);
        yNorm = GetYnorm(q);
        yCrit = GetYcrit(q);
    }
    outfall->SetOutletDepth(yNorm, yCrit, z);
}

double Link::GetPower() const {
    if (!node1 || !node2)
        return 0.0;
    const double head =
        std::fabs((node1->invertElev + node1->newDepth) - (node2->invertElev + node2->newDepth));
    // A head of 10 ft at 8.814 cfs makes 10 horsepower, which is then converted to kilowatts.
    return head * std::fabs(newFlow) / FT_LBF_PER_HP * Const::KWperHP;
}

void Link::InitQual() {
    const auto count = static_cast<std::size_t>(Context().pollutantCount);
    newQual.resize(count, 0.0);
    oldQual.resize(count, 0.0);
    load.resize(count, 0.0);
}

// Clearing newQual lets the next step build its values from 0. FindMassFlow reads oldQual, so it
// passes on the concentrations saved here.
void Link::SaveOldQual() {
    for (std::size_t i = 0; i < newQual.size(); ++i) {
        oldQual[i] = newQual[i];
        newQual[i] = 0.0;
    }
}

} // namespace Orvo::Fluvio::Simulation
