#pragma once
// Kinematic wave routing: every conduit of a tree-shaped network solves its continuity equation with a
// normal-flow momentum law, in the order in which water passes through the network within one step.

#include "quality/ConduitWaterScheme.h"
#include "routing/EvalContinuity.h"
#include "routing/SteadyFlow.h"
#include "routing/TreePassPrefetch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class Conduit;
class FluvioSimulationImpl;
class Link;
class Node;

/// Tree-shaped routing model that translates and attenuates the inflow of every conduit.
class KinematicWave : public SteadyFlow {
public:
    /// Creates the model on the engine core with the kinematic wave model type.
    explicit KinematicWave(FluvioSimulationImpl& engine);

    /// Checks the tree layout, then prepares the nodes and links for routing.
    void Init() override;

    /// Routes every link once in topological order, as steady flow does, with the conduits' continuity.
    int FlowExecute() override;

    /// Routes one link over the current step; a conduit solves its continuity equation, any other link
    /// passes its inflow on.
    /// @param link the link to route
    /// @param qin whole-link inflow [cfs], lowered to what the conduit can carry
    /// @param qout whole-link outflow [cfs]
    /// @return iterations of the root search (1 where none was needed)
    int Route(Link& link, double& qin, double& qout) override;

    /// Solves f S(a aFull) + c1 a + c2 = 0 for the normalised outflow area a.
    /// @param ao start value in, normalised outflow area out
    /// @return iterations (> 0), or -1 (no solution), -2 (more than the conduit carries), -3 (dry)
    static int SolveContinuity(const Conduit& conduit, double qi, double ai, double c1, double c2, double f,
                               double& ao);

    /// The conduits' water as the continuity scheme conserves it.
    ConduitWaterScheme ConduitWater() const override;

protected:
    /// The conduits take the depths that their routing found on the way, and the plain conduits their
    /// statistics and old state for the next step with them.
    void SetNewLinkStates() override;

private:
    /// A conduit's state between steps: inlet and outlet flow [cfs] and area [ft2] of one barrel.
    struct BarrelState {
        double q1 = 0.0;
        double a1 = 0.0;
        double q2 = 0.0;
        double a2 = 0.0;
        bool operator==(const BarrelState&) const = default;
    };

    /// One solved step of a conduit: what it started from, what it left and the depths of what it left.
    struct StepResult {
        double qin = 0.0; ///< whole-link inflow [cfs]
        double dt = 0.0;  ///< step [s]
        BarrelState before;
        BarrelState after;
        double y1 = 0.0; ///< depths at the inlet and outlet areas it left [ft]
        double y2 = 0.0;
        int n = 1;        ///< iterations
        double a1o = 0.0; ///< the normalised inlet and outlet areas it left
        double a2o = 0.0;
    };

    /// What a conduit's step computes from its properties and the step length alone.
    struct StepConstants {
        double beta = std::numeric_limits<double>::quiet_NaN(); ///< what they were computed from: flow
        double qFull = 0.0; ///< factor, full flow [cfs], barrels, length [ft] and step [s]
        double length = 0.0;
        double dt = 0.0;
        double barrels = 0.0;
        double f = 0.0;                ///< beta / qFull
        double perFull = 0.0;          ///< 1 / qFull
        double perBarrelFull = 0.0;    ///< 1 / (barrels qFull)
        double perSectionFactor = 0.0; ///< 1 / (f sFull)
        double dxdt = 0.0;             ///< length over step, normalised
        double dxdtPerWx = 0.0;        ///< dxdt / WX
        double c1 = 0.0;               ///< factor of the outflow area in the continuity equation
        double aMax = 0.0;             ///< normalised area of the largest section factor
        double fFull = 0.0;            ///< the residual at the full area less c2
        double fMax = 0.0;             ///< the residual at aMax less c2
        /// Whether they belong to these properties and this step.
        bool Of(double b, double q, double n, double l, double step) const {
            return beta == b && qFull == q && barrels == n && length == l && dt == step;
        }
    };

    /// What a conduit's last steps computed that a later step would compute again at the same values.
    struct ConduitMemo {
        const Link* link = nullptr;
        std::uint32_t sectionChanges = 0; ///< the conduit's count of new sections the memo belongs to
        double f = 0.0;                   ///< flow factor the memo belongs to
        double qi = 0.0;                  ///< normalised inflow of the last step
        double ai = 0.0;                  ///< its normalised inflow area
        double yi = 0.0;                  ///< depth at that area [ft]
        EvalContinuity::Point outflow;    ///< the section at the last step's normalised outflow area
        StepConstants constants;          ///< of the last step
        /// The last two solved steps: a conduit that has settled repeats the last, one whose state swings
        /// between two values in the last digit the one before.
        std::array<StepResult, 2> results;
        std::size_t latest = 0; ///< the result that left the conduit's present state

        /// The solved step that started from this inflow, step and state, or null.
        const StepResult* Repeated(double qin, double dt, const BarrelState& state) const;
        /// Resets everything to unknown for a link and its count of new sections.
        void Forget(const Link& owner, std::uint32_t changes);
        /// Keeps a solved step in place of the older of the two.
        void Keep(const StepResult& result);
    };

    static BarrelState StateOf(const Conduit& conduit);
    /// Hints the cache to fetch every line of a memo.
    [[gnu::always_inline]] static void PrefetchMemo(const ConduitMemo& memo) {
        PrefetchObject<sizeof(ConduitMemo)>(&memo);
    }

    /// Sets the new state of the link at position k of the registration order.
    void SetNewLinkState(std::size_t k, Link& link) const;

    /// The memo of the link routed next, reset when another link takes its place; null outside the pass.
    ConduitMemo* NextMemo(const Link& link);
    /// Routes a conduit whose inflow or state changed since its last step.
    int RouteConduit(Conduit& conduit, double& qin, double& qout, ConduitMemo* memo);
    /// Lowers the normalised inlet area ai to what the step's inflow filled when the continuity equation
    /// (constant c2 at ai) cannot hold even with a dry outlet; false when no such area lies below ai.
    static bool HoldInletArea(double c2, double dxdt, double& ai);

    /// SolveContinuity starting from what the memo knows; outflow receives the section's values at the
    /// area found where the search evaluated them, else its area is NaN.
    static int Solve(const Conduit& conduit, double qi, double ai, const StepConstants& k, double c2,
                     double& ao, const ConduitMemo* memo, EvalContinuity::Point* outflow);
    /// The constants of a conduit's step of length dt [s] at its length [ft].
    static void SetConstants(const Conduit& conduit, double length, double dt, StepConstants& k);
    /// The constants of the bracket from f and c1.
    static void SetBracketConstants(const Xsect& xsect, StepConstants& k);

    std::vector<ConduitMemo> memos;            ///< one per position in the link order, sized before the run
    std::vector<const ConduitMemo*> linkMemos; ///< the memo of every link in registration order, or null
    std::size_t position = 0;                  ///< position of the link routed next
    StepConstants scratchConstants;            ///< the constants of a conduit routed outside the pass
};

} // namespace Orvo::Fluvio::Simulation
