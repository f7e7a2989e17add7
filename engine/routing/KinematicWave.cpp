#include "routing/KinematicWave.h"

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/Link.h"
#include "network/MessageId.h"
#include "network/Node.h"
#include "routing/EvalContinuity.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/TreePassPrefetch.h"
#include "xsect/FindRoot.h"
#include "xsect/Xsect.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace Orvo::Fluvio::Simulation {

namespace {
// Codes of SolveContinuity besides a positive iteration count.
constexpr int NotSolved = -1;
constexpr int OverCapacity = -2;
constexpr int Dry = -3;
} // namespace

KinematicWave::KinematicWave(FluvioSimulationImpl& core)
    : SteadyFlow(core, RouteModelType::KinematicWaveRouting) {}

void KinematicWave::Init() {
    ValidateTreeLayout();
    Routing::Init();
    memos.assign(engine.sortedLinks.size(), ConduitMemo{});
    std::unordered_map<const Link*, const ConduitMemo*> memoOfLink;
    for (std::size_t k = 0; k < memos.size(); ++k)
        memoOfLink.emplace(engine.sortedLinks[k], &memos[k]);
    linkMemos.assign(engine.links.size(), nullptr);
    for (std::size_t k = 0; k < engine.links.size(); ++k) {
        const auto found = memoOfLink.find(engine.links[k]);
        if (found != memoOfLink.end())
            linkMemos[k] = found->second;
    }
    // the plain conduits take their statistics and keep their old state where they take their new state
    statsInWriteBack = plainConduit;
}

int KinematicWave::FlowExecute() {
    position = 0;
    const int iterations = SteadyFlow::FlowExecute();
    position = memos.size();
    return iterations;
}

KinematicWave::ConduitMemo* KinematicWave::NextMemo(const Link& link) {
    if (position >= memos.size())
        return nullptr;
    if (position + TREE_PREFETCH_DISTANCE < memos.size())
        PrefetchMemo(memos[position + TREE_PREFETCH_DISTANCE]);
    ConduitMemo& memo = memos[position++];
    if (memo.link != &link)
        memo.Forget(link, 0);
    return &memo;
}

void KinematicWave::ConduitMemo::Forget(const Link& owner, std::uint32_t changes) {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    const BarrelState unknown{none, none, none, none};
    const StepResult nothing{none, none, unknown, unknown, none, none, 1, none, none};
    *this = ConduitMemo{
        &owner, changes, none, none, none, none, EvalContinuity::Point{}, StepConstants{}, {nothing, nothing},
        0};
}

const KinematicWave::StepResult* KinematicWave::ConduitMemo::Repeated(double qin, double dt,
                                                                      const BarrelState& state) const {
    for (const StepResult& result : results) {
        if (result.qin == qin && result.dt == dt && result.before == state)
            return &result;
    }
    return nullptr;
}

void KinematicWave::ConduitMemo::Keep(const StepResult& result) {
    latest = 1 - latest;
    results[latest] = result;
}

KinematicWave::BarrelState KinematicWave::StateOf(const Conduit& conduit) {
    return {conduit.q1, conduit.a1, conduit.q2, conduit.a2};
}

int KinematicWave::Route(Link& link, double& qin, double& qout) {
    ConduitMemo* memo = NextMemo(link);
    qout = qin;
    if (!link.isConduit || link.xsect->isDummy)
        return 1;
    auto& conduit = static_cast<Conduit&>(link);
    if (memo == nullptr)
        return RouteConduit(conduit, qin, qout, nullptr);
    if (memo->sectionChanges != conduit.sectionChanges)
        memo->Forget(conduit, conduit.sectionChanges);
    // The step is a function of the inflow, the state and the step length alone: one that starts where a
    // solved step started ends where that step ended.
    const StepResult* result = memo->Repeated(qin, routingStep, StateOf(conduit));
    if (result == nullptr)
        return RouteConduit(conduit, qin, qout, memo);
    conduit.q1 = result->after.q1;
    conduit.a1 = result->after.a1;
    conduit.q2 = result->after.q2;
    conduit.a2 = result->after.a2;
    memo->latest = static_cast<std::size_t>(result - memo->results.data());
    qin = conduit.q1 * conduit.barrels;
    qout = conduit.q2 * conduit.barrels;
    return result->n;
}

int KinematicWave::RouteConduit(Conduit& conduit, double& qin, double& qout, ConduitMemo* memo) {
    const double inflow = qin;
    const BarrelState before = StateOf(conduit);
    const Xsect& xsect = *conduit.xsect;
    const double qFull = conduit.qFull;
    const double aFull = xsect.aFull;
    const double barrels = conduit.barrels;

    // Everything below is normalised by the full flow and the full area of one barrel.
    const double length = conduit.GetLength();
    const double dt = routingStep;
    if (memo == nullptr || !memo->constants.Of(conduit.beta, qFull, barrels, length, dt))
        SetConstants(conduit, length, dt, memo != nullptr ? memo->constants : scratchConstants);
    const StepConstants& k = memo != nullptr ? memo->constants : scratchConstants;
    const double f = k.f;
    const double q1o = conduit.q1 * k.perFull;
    const double q2o = conduit.q2 * k.perFull;
    // The state the memo's latest step left comes back with its normalised areas as they were, the outflow
    // area as the start of the search where the section's values at it are known already.
    const StepResult* left = memo != nullptr ? &memo->results[memo->latest] : nullptr;
    const bool leftByMemo = left != nullptr && conduit.a1 == left->after.a1 && conduit.a2 == left->after.a2;
    const double a1o = leftByMemo ? left->a1o : conduit.a1 / aFull;
    const double a2o = leftByMemo ? left->a2o : conduit.a2 / aFull;

    double qi = qin * k.perBarrelFull;
    // An inflow that has not changed since the last step keeps its area and depth.
    const bool sameInflow = memo != nullptr && memo->qi == qi && memo->f == f;
    double ai = 0.0;
    double yi = 0.0;
    if (sameInflow) {
        ai = memo->ai;
        yi = memo->yi;
    } else {
        if (qi >= 1.0) {
            ai = 1.0;
            yi = xsect.GetYofA(aFull);
        } else {
            xsect.GetShareOfSWithDepth(qi * k.perSectionFactor, ai, yi);
        }
        if (memo != nullptr) {
            memo->f = f;
            memo->qi = qi;
            memo->ai = ai;
            memo->yi = yi;
        }
    }
    double qo = 0.0;
    double ao = 0.0;
    double yo = 0.0;
    int n = 1;
    if (qi > Const::TINY || q2o > Const::TINY) {
        const double dxdt = k.dxdt;
        const double dq = q2o - q1o;
        // Weighted four-point continuity scheme f S(ao) + k.c1 ao + c2 = 0; the outflow area is the only
        // unknown.
        const double c2 = ((1.0 - Const::WT) * (ai - a1o) - Const::WT * a2o) * k.dxdtPerWx +
                          (1.0 - Const::WX) / Const::WX * dq - qi;
        ao = a2o;
        EvalContinuity::Point outflow;
        n = Solve(conduit, qi, ai, k, c2, ao, memo, &outflow);
        if (n == NotSolved) {
            // A step that failed is not kept: it is solved again, with its message.
            engine.RaiseError(ErrorLevel::Fehler, MessageId::KinematicWaveNotSolved, conduit.name);
            return 1;
        }
        if (n == Dry && HoldInletArea(c2, dxdt, ai)) {
            yi = xsect.GetYofA(ai * aFull);
        }
        if (n <= 0)
            n = 1;
        // The slope at the new outflow area serves the first evaluation of the next step, the depth the
        // conduit's new state.
        if (outflow.a != ao) {
            outflow.a = ao;
            xsect.GetSofAWithSlopeAndDepthOfShare(ao, outflow.s, outflow.slope, outflow.y);
        }
        qo = f * outflow.s;
        yo = outflow.y;
        if (memo != nullptr)
            memo->outflow = outflow;
        if (qi > 1.0)
            qi = 1.0;
    } else {
        yo = xsect.GetYofA(ao * aFull);
    }
    conduit.q1 = qi * qFull;
    conduit.a1 = ai * aFull;
    conduit.q2 = qo * qFull;
    conduit.a2 = ao * aFull;
    qin = conduit.q1 * barrels;
    qout = conduit.q2 * barrels;
    if (memo != nullptr)
        memo->Keep(StepResult{inflow, routingStep, before, StateOf(conduit), yi, yo, n, ai, ao});
    return n;
}

ConduitWaterScheme KinematicWave::ConduitWater() const {
    // The continuity below stores WT of the outlet area and 1 - WT of the inlet area over the length and
    // moves WX of the end-of-step flows and 1 - WX of those of the step's start.
    return {true, Const::WT, Const::WX};
}

void KinematicWave::SetNewLinkStates() {
    const double dt = routingStep;
    const DateTime time = GetDateTime();
    // a step skipped as steady keeps the old state of the step before for its statistics
    const bool keepOldState = !engine.options.skipSteadySteps;
    const std::vector<Link*>& links = engine.links;
    for (std::size_t k = 0; k < links.size(); ++k) {
        // the memos lie in the sorted order, so in this order they are as scattered as the links
        PrefetchStatePass(links, k);
        if (k + TREE_PREFETCH_DISTANCE < links.size() && linkMemos[k + TREE_PREFETCH_DISTANCE] != nullptr)
            PrefetchMemo(*linkMemos[k + TREE_PREFETCH_DISTANCE]);
        Link* link = links[k];
        SetNewLinkState(k, *link);
        if (statsInWriteBack[k] == 0)
            continue;
        // the statistics of a plain conduit read only its own state, which is final here, and after them
        // the state is the old state of the next step, unless something writes it before
        auto* conduit = static_cast<Conduit*>(link);
        conduit->UpdateConduitStats(dt, time);
        if (keepOldState)
            conduit->Conduit::SetOldHydState();
    }
    shortcuts.linkStatsUpdated = true;
    if (keepOldState)
        shortcuts.oldStateKept = engine.stateGeneration;
}

void KinematicWave::SetNewLinkState(std::size_t k, Link& link) const {
    const ConduitMemo* memo = linkMemos[k];
    if (memo != nullptr && memo->link == &link && link.isConduit) {
        auto& conduit = static_cast<Conduit&>(link);
        const StepResult& result = memo->results[memo->latest];
        if (conduit.sectionChanges == memo->sectionChanges && conduit.a1 == result.after.a1 &&
            conduit.a2 == result.after.a2) {
            conduit.SetNewLinkStateAtDepths(result.y1, result.y2);
            return;
        }
    }
    link.SetNewLinkState();
}

bool KinematicWave::HoldInletArea(double c2, double dxdt, double& ai) {
    // An inflow reaching a pipe that holds less than its normal-flow area at the inlet cannot fill that area
    // within the step: even with no outflow the continuity equation would need water that never entered
    // (0.4 of the pipe's length times the area, at once). The inlet then holds what entered: the area at
    // which the equation holds with the outlet dry. c2 rises with the inlet area by (1 - WT) dxdt / WX.
    const double lowered = ai - c2 * Const::WX / ((1.0 - Const::WT) * dxdt);
    if (!(lowered >= 0.0 && lowered < ai))
        return false;
    ai = lowered;
    return true;
}

int KinematicWave::SolveContinuity(const Conduit& conduit, double qi, double ai, double c1, double c2,
                                   double f, double& ao) {
    StepConstants k;
    k.f = f;
    k.c1 = c1;
    SetBracketConstants(*conduit.xsect, k);
    return Solve(conduit, qi, ai, k, c2, ao, nullptr, nullptr);
}

void KinematicWave::SetConstants(const Conduit& conduit, double length, double dt, StepConstants& k) {
    const double qFull = conduit.qFull;
    const double aFull = conduit.xsect->aFull;
    k.beta = conduit.beta;
    k.qFull = qFull;
    k.length = length;
    k.dt = dt;
    k.barrels = conduit.barrels;
    k.f = conduit.beta / qFull;
    // a step multiplies by the reciprocals, which spares it divisions on the way to the outflow area
    k.perFull = 1.0 / qFull;
    k.perBarrelFull = 1.0 / (k.barrels * qFull);
    k.perSectionFactor = qFull / conduit.beta / conduit.xsect->sFull;
    k.dxdt = length / dt * aFull / qFull;
    k.dxdtPerWx = k.dxdt / Const::WX;
    k.c1 = k.dxdt * Const::WT / Const::WX;
    SetBracketConstants(*conduit.xsect, k);
}

void KinematicWave::SetBracketConstants(const Xsect& xsect, StepConstants& k) {
    // At the full area f times the full section factor is 1 by the normalisation.
    k.fFull = 1.0 + k.c1;
    // Closed sections carry most at the area of their largest section factor, below the full area.
    k.aMax = xsect.GetAmax() / xsect.aFull;
    k.fMax = k.f * xsect.sMax + k.c1 * k.aMax;
}

int KinematicWave::Solve(const Conduit& conduit, double qi, double ai, const StepConstants& k, double c2,
                         double& ao, const ConduitMemo* memo, EvalContinuity::Point* outflow) {
    const Xsect& xsect = *conduit.xsect;
    const double f = k.f;
    const double c1 = k.c1;
    // The residual at the full area and at the largest section factor's, each the constant part plus c2.
    double aHi = 1.0;
    double fHi = k.fFull + c2;
    double aLo = k.aMax;
    double fLo = aLo < aHi ? k.fMax + c2 : fHi;
    if (fHi * fLo > 0.0) {
        aHi = aLo;
        fHi = fLo;
        aLo = 0.0;
        fLo = c2;
    }
    if (fHi * fLo <= 0.0) {
        if (ao < aLo || ao > aHi)
            ao = 0.5 * (aLo + aHi);
        if (fLo > fHi) {
            const double a = aLo;
            aLo = aHi;
            aHi = a;
        }
        EvalContinuity::Points points;
        if (memo != nullptr)
            points.known = memo->outflow;
        const int n = FindRoot::Newton(aLo, aHi, ao, Const::EPSIL, EvalContinuity(xsect, f, c1, c2, points));
        // Where the residual is linear in the area (a tabulated section factor) a Newton step lands on
        // the root exactly, and the bracket test then bisects away from it by up to the tolerance; the
        // volume that the missed area stands for would leave the conduit's balance every step.
        if (n > 0 && !std::isnan(points.root.a))
            ao = points.root.a;
        // The search has often evaluated the section at the area it ends on.
        if (n > 0 && outflow != nullptr && !points.Evaluated(ao, *outflow))
            outflow->a = std::numeric_limits<double>::quiet_NaN();
        return n > 0 ? n : NotSolved;
    }
    if (fLo < 0.0) {
        ao = qi > 1.0 ? ai : 1.0;
        return OverCapacity;
    }
    if (fLo > 0.0) {
        ao = 0.0;
        return Dry;
    }
    return NotSolved;
}

} // namespace Orvo::Fluvio::Simulation
