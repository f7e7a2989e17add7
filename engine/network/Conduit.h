#pragma once
// Pipe or channel between two nodes, with the hydraulic constants that the routing models use every step.

#include "network/Link.h"

#include <FluvioInterface/EProfiltyp.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace FluvioInterface {
class IRohr;
}

namespace Orvo::Fluvio::Simulation {

class Conduit : public Link {
public:
    /// Depth of lastAreaDepth while no area evaluation is kept [ft].
    static constexpr double NO_AREA_DEPTH = -1.0;

    /// Sets one barrel and the conduit flag and appends the conduit to the owner's conduit list.
    explicit Conduit(ElementContext& owner);
    ~Conduit() override;

    /// Reads a pipe record: name, end nodes, cross section, length, roughness, offsets, losses and limits.
    void Init(const FluvioInterface::IRohr& record);

    /// Replaces the cross section by one of a profile type with height g1 and width g2 (host units) and
    /// validates the conduit again.
    void SetGeometrie(FluvioInterface::EProfiltyp profileType, double g1, double g2);

    /// Turns an adverse conduit around: swaps ends, offsets and entry/exit losses, negates slope and q0.
    void Reverse();

    /// Factor (at least 1) by which the conduit is lengthened so that its Courant time fits the routing step,
    /// for a roughness n (Manning n, or sand roughness [mm] under Prandtl-Colebrook).
    double GetLengthFactor(double n);

    /// Volume [ft3] that the lengthened computational pipe holds beyond newVolume, which counts the real
    /// length; 0 for a pipe that is not lengthened.
    double LengtheningVolume() const {
        return modLength > length ? newVolume * ((modLength - length) / length) : 0.0;
    }

    void InitFlowRouting() override;
    double GetYnorm(double q) override;
    double GetYcrit(double q) override;
    void Validate() override;
    void SetOldHydState() override;
    double GetVelocity(double q, double y) override;

    /// What UpdateStats does for a conduit, without the virtual calls, for the passes over the links that
    /// know the link is a plain conduit.
    void UpdateConduitStats(double tStep, DateTime date) {
        RecordStats(tStep, date, Conduit::GetVelocity(std::fabs(newFlow), newDepth));
    }
    void SetNewLinkState() override;
    /// SetNewLinkState for a routing that already knows the depths at the inlet and outlet areas a1 and a2.
    /// @param depth1 what GetYofA(a1) answers [ft] @param depth2 what GetYofA(a2) answers [ft]
    void SetNewLinkStateAtDepths(double depth1, double depth2);
    double GetLinkInflow(double tStep) override;
    void InitState() override;
    double GetFroude(double v, double y) override;
    double GetLength() override;
    double GetSlope() override;

    // The step's own fields first, right after the link's step state.
    // Full at the inlet and running against a water surface steeper than the pipe (dynamic wave).
    bool capacityLimited = false;
    int16_t barrels = 1;
    double q1 = 0.0;
    double q2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double q1Old = 0.0;
    double q2Old = 0.0;
    // Depth [ft] and flow area of one barrel [ft2] of the last area evaluation at a depth, so that the
    // velocity of the statistics reuses the routing's area at the same depth; a negative depth marks none.
    double lastAreaDepth = NO_AREA_DEPTH;
    double lastArea = 0.0;

    bool roughnessApproach = false;
    bool isFull = false;
    bool superCritical = false;
    bool hasLosses = false;
    double modLength = 0.0;
    double geom1 = 0.0;
    double geom2 = 0.0;
    double geom3 = 0.0;
    double geom4 = 0.0;
    double roughness = 0.0;
    double effRoughness = 0.0;
    double roughFactor = 0.0;
    double courantTime = 0.0;
    double vFull = 0.0;
    double qMax = 0.0;
    double beta = 0.0;

    /// Keeps the area [ft2] of one barrel at depth y [ft] as the last area evaluation.
    void KeepArea(double y, double area) {
        lastAreaDepth = y;
        lastArea = area;
    }
    /// Forgets the last area evaluation, for a new section or a new run.
    void ForgetArea() {
        lastAreaDepth = NO_AREA_DEPTH;
        ++sectionChanges;
    }
    /// Counts the new sections and runs, so that what a routing keeps about the section can be told stale.
    std::uint32_t sectionChanges = 0;

private:
    // Reports the record's values that cannot be simulated; false when its section must not be built.
    bool CheckRecord(const FluvioInterface::IRohr& record);
    // Raises the fatal messages of a length, barrel count, full area or roughness the conduit cannot use.
    void ReportInvalidData();
    // False, after a message, when the record names a special profile that is missing or unusable.
    bool CheckSpecialProfile(const FluvioInterface::IRohr& record);
    // A section on a special profile follows the profile when options handed over later change its tables.
    void RefreshProfileSection();
    // A channel on a surveyed transect takes the transect's Manning roughness.
    void TakeProfileRoughness();
    // Conveyance factor of the full section for slope s and roughness n.
    double FullFlowBeta(double s, double n) const;
    // Depth used by the wave celerity: full depth, or hydraulic depth for an open section.
    double CelerityDepth() const;

    // Sediment depth already added to both offsets by an earlier validation [ft].
    double filledOffset = 0.0;
    bool invalidDataReported = false; // the fatal messages of its unusable values were raised already
};

} // namespace Orvo::Fluvio::Simulation
