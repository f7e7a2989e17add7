#pragma once
// Terminal node whose water level is the downstream boundary of the routing.

#include "network/Node.h"

#include <FluvioInterface/EAuslasstyp.h>

#include <memory>

namespace FluvioInterface {
class IAuslass;
}

namespace Orvo::Fluvio::Simulation {

class Table;
class TimeseriesTable;

class Outfall : public Node {
public:
    /// Sets the outfall flag and appends the outfall to the owner's outfall list.
    explicit Outfall(ElementContext& owner);
    ~Outfall() override;

    /// Reads an outfall record: name, invert, flap gate, boundary type and its stage data; a fixed, daily or
    /// time-series boundary without its stage data throws FluvioInterface::FluvioSimulationException.
    void Init(const FluvioInterface::IAuslass& record);

    /// The water at an outfall belongs to the receiving water, not to the network: no volume [ft3].
    double GetVolume(double depth) override;
    /// The outfall's flap gate holds back a level above the one at the conduit's upstream end h1 [ft].
    bool GateHolds(double h1) const { return hasFlapGate && newDepth + invertElev > h1; }
    void SetOutletDepth(double yNorm, double yCrit, double z) override;
    void CheckOutlets() override;
    void InitStats(DateTime startDate) override;
    double GetSystemOutflow(bool& isFlooded) override;
    void UpdateStats(double tStep, DateTime date) override;

    double fixedStage = 0.0;
    bool hasFlapGate = false;
    std::unique_ptr<Table> stageTable;
    std::unique_ptr<TimeseriesTable> stageSeries;
    TOutfallStats outfallStats;
    FluvioInterface::EAuslasstyp outfallType = FluvioInterface::EAuslasstyp::Frei;

private:
    // Water level [ft] of the boundary at the current routing time.
    double GetStage();
};

} // namespace Orvo::Fluvio::Simulation
