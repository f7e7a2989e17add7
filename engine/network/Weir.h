#pragma once
// Link that passes water over a crest: transverse, side-flow, V-notch and trapezoidal weirs with a movable
// weir plate, downstream submergence, a surcharged opening and an optional flap gate.

#include "network/ElementStats.h"
#include "network/Link.h"

#include <cstdint>

namespace FluvioInterface {
class IWehr;
}

namespace Orvo::Fluvio::Simulation {

class Weir : public Link {
public:
    /// Kinds of weir; the number is the record's type.
    enum class WeirType : int32_t { Transverse = 0, SideFlow = 1, VNotch = 2, Trapezoidal = 3 };

    /// Appends the weir to the owner's weir list; the initial setting is fully open.
    explicit Weir(ElementContext& owner);
    ~Weir() override;

    /// Reads a weir record: name, end nodes, crest, coefficients, opening and initial plate level.
    void Init(const FluvioInterface::IWehr& record);

    /// Link start of the routing; the top of the opening also counts as a crown of both end nodes.
    void InitFlowRouting() override;
    void Validate() override;
    /// Moves the plate to the target setting at once and derives the orifice coefficient of the opening.
    void SetSetting(double tStep) override;
    void InitStats() override;
    /// Link statistics plus the overflow volume, duration and events.
    void UpdateStats(double tStep, DateTime date) override;
    /// Flow over the weir [ft3/s] from the levels of its end nodes, signed along the link.
    double GetInflow() override;
    /// Outflow under the tree-shaped models, limited to what the upstream node can deliver in tStep seconds.
    double GetLinkInflow(double tStep) override;
    void InitState() override;

    /// Weir coefficient C = mu * 2/3 * sqrt(2 g) in the project's units for a discharge coefficient mu.
    double KorrekturVerlustbeiwert(double mu) const;
    /// Free flows [ft3/s] of the central (q1) and the sloped end parts (q2) for a head [ft] over the
    /// effective crest; also sets dqdh.
    void GetFlow(double head, double dir, bool withFlapGate, double& q1, double& q2);
    /// Orifice flow [ft3/s] of the full opening for a head h [ft] over its centre; y is the opening [ft].
    double GetSurchargedFlow(double h, double y);
    /// Flow area [ft2] of the opening between the effective crest and a head h [ft] above it.
    double GetWeirArea(double h) const;
    /// Derivative of the flow with respect to the head [ft2/s] for head h [ft] and flows q1, q2 [ft3/s].
    double GetDqDh(double h, double q1, double q2) const;
    /// Crest elevation [ft].
    double CrestElevation() const;

    WeirType weirType = WeirType::Transverse;
    double surfLength = 0.0;   ///< equivalent length of the water surface over the weir [ft]
    double weirSurfArea = 0.0; ///< water surface over the weir that the node equations share [ft2]
    double cDisch1 = 0.0;      ///< weir coefficient of the central part, project units
    double cDisch2 = 0.0;      ///< weir coefficient of the sloped end parts, project units
    double endCon = 0.0;       ///< number of end contractions
    double cSurcharge = 0.0;   ///< orifice coefficient of the full opening [ft2.5/s]
    double initTarget = 1.0;   ///< initial setting from the record
    bool tailwaterActs = true; ///< the running model lets the downstream level act on the flow
    TWeirStats weirStats;

private:
    bool CheckRecord(const FluvioInterface::IWehr& record);
    void ReportOpeningAboveLids();
    void FreeFlow(double head, double& q1, double& q2) const;
    double FlapGateLoss(double v, double head) const;
};

} // namespace Orvo::Fluvio::Simulation
