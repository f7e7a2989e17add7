#pragma once
// Base of every element that carries flow between two nodes.

#include "network/CompactArray.h"
#include "network/DateTime.h"
#include "network/ElementStats.h"
#include "network/FlowClass.h"
#include "network/NetObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class ElementContext;
class Node;
class Xsect;

class Link : public NetObject {
public:
    /// Appends the link to the owner's link list.
    explicit Link(ElementContext& owner);
    ~Link() override;

    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Virtual operations in slot order (slot 0 is NetObject::Init2).

    /// Adds the link's flow to the outflow of its upstream and the inflow of its downstream node.
    virtual void InitFlowRouting();
    /// Normal depth [ft] of one barrel at flow q [ft3/s].
    virtual double GetYnorm(double q);
    /// Critical depth [ft] of one barrel at flow q [ft3/s].
    virtual double GetYcrit(double q);
    /// Checks the link data, derives its hydraulic constants and raises the full depths of its nodes.
    virtual void Validate();
    /// Moves the setting to the target setting over a step of tStep seconds.
    virtual void SetSetting(double tStep);
    /// Resets the statistics record at the start of a run phase.
    virtual void InitStats();
    /// Keeps depth, flow and volume of the step just finished as the old state.
    virtual void SetOldHydState();
    /// Updates the statistics record at the end of a step of tStep seconds ending at date.
    virtual void UpdateStats(double tStep, DateTime date);
    /// Velocity [ft/s] of flow q [ft3/s] at depth y [ft].
    virtual double GetVelocity(double q, double y);
    /// Depth and volume from the end areas of the step just routed.
    virtual void SetNewLinkState();
    /// Flow [ft3/s] the link draws from its upstream node.
    virtual double GetInflow();
    /// Inflow [ft3/s] limited to what the upstream node can deliver in a step of tStep seconds.
    virtual double GetLinkInflow(double tStep);
    /// Initial flow, depth and volume before a run.
    virtual void InitState();
    /// Froude number at velocity v [ft/s] and depth y [ft].
    virtual double GetFroude(double v, double y);
    /// True when a flap gate blocks flow q [ft3/s].
    virtual bool SetFlapGate(double q);
    /// Hands the pollutant mass carried by the link to its receiving node.
    virtual void FindMassFlow();
    /// Recomputes the end offsets from elevations; offsets are always derived on initialisation instead.
    virtual void ConvertOffsets();
    /// Height [ft] of an elevation above a node invert elevation.
    virtual double GetOffsetHeight(double h, double elev);
    /// Length [ft] of the link.
    virtual double GetLength();
    /// Slope of the link, positive downhill from its upstream node.
    virtual double GetSlope();

    // Non-virtual operations.

    /// Finds both end nodes by name and attaches the link to them; a name that names no node (an empty one
    /// included) raises message 101 or 102 and leaves that end empty.
    void Init(const std::wstring& upName, const std::wstring& downName);
    /// Lets an outfall at either end set its depth from this link's normal and critical depth.
    void SetOutfallDepth();
    /// Hydraulic power [kW] of the flow against the head difference of the end nodes.
    double GetPower() const;
    /// Sizes the per-pollutant vectors to the number of pollutants, keeping the values already present.
    void InitQual();
    /// Keeps the end-of-step concentrations as the old ones.
    void SaveOldQual();
    /// The statistics update of UpdateStats with the link's velocity v [ft/s] already known.
    void RecordStats(double tStep, DateTime date, double v);

    /// The engine as this link sees it.
    ElementContext& Context() const;

    // Flags and the direction first: they fill the space the registry base leaves at its end.
    bool hasFlapGate = false;
    bool isConduit = false;
    bool isPump = false;
    int16_t direction = 1;

    // Data of the link, read when a run starts; the state every step touches follows further down, in one
    // block, so that the passes over the links meet as few cache lines as possible.
    Node* node1 = nullptr;
    Node* node2 = nullptr;
    double offset1 = 0.0;
    double offset2 = 0.0;
    double q0 = 0.0;
    double qFull = 0.0;
    double qLimit = 0.0;
    double slope = 0.0;
    double length = 0.0;
    double cLossInlet = 0.0;
    double cLossOutlet = 0.0;
    double cLossAvg = 0.0;

    // Quality, one entry per pollutant.
    CompactArray<double> oldQual;
    CompactArray<double> newQual;
    CompactArray<double> load;

    std::unique_ptr<Xsect> xsect;

    TLinkStats stats;

    // State of the step, read and written by the routing, the statistics and the result records.
    double setting = 1.0;
    double targetSetting = 1.0;
    double newFlow = 0.0;
    double oldFlow = 0.0;
    double newDepth = 0.0;
    double oldDepth = 0.0;
    double newVolume = 0.0;
    double oldVolume = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    // Current velocity set by the statistics update, as magnitude and with the sign of the flow [ft/s].
    double velocity = 0.0;
    double signedVelocity = 0.0;
    // State of the dynamic wave link flows.
    double froude = 0.0;
    double dqdh = 0.0;
    double surfArea1 = 0.0;
    double surfArea2 = 0.0;
    // Last, so that the small fields of a derived link fill the space after them.
    FlowClass flowClass = FlowClass::Dry;
    bool bypassed = false; ///< dynamic wave: both end nodes had converged, the flow was kept

private:
    /// Gives the end nodes that no conduit reaches a free water surface up to their full depth.
    void RaiseUnpipedCrowns() const;
};

} // namespace Orvo::Fluvio::Simulation
