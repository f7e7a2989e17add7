#pragma once
// Storage manhole, tank or basin: a node whose surface area follows a power law or a depth/area table.

#include "network/Node.h"

#include <cstddef>
#include <memory>

namespace FluvioInterface {
class ISpeicherschacht;
}

namespace Orvo::Fluvio::Simulation {

class Table;

class Storage : public Node {
public:
    /// Sets the storage flag and appends the storage to the owner's node and storage lists.
    explicit Storage(ElementContext& owner);
    ~Storage() override;

    /// Reads a storage record: name, invert, full level, initial level, evaporation factor, ponded area and
    /// the area law (functional coefficients or depth/area table).
    void Init(const FluvioInterface::ISpeicherschacht& record);

    double GetVolume(double depth) override;
    void SetOutletDepth(double yNorm, double yCrit, double z) override;
    double GetSurfArea(double depth) override;
    double GetDepth(double volume) override;
    void CheckOutlets() override;
    void InitStats(DateTime startDate) override;
    /// Evaporation over a step of tStep seconds [ft3], at most half the mean of old and new volume.
    double GetLosses(double tStep) override;
    void UpdateStats(double tStep, DateTime date) override;
    void SetOverflow(double tStep) override;
    void SetNewNodeState(double tStep) override;
    void UpdateNodeDepth(double depth) override;
    /// Normal flow [ft3/s] that a conduit starting at the storage draws at the storage's depth.
    double GetOutflow(Link* link) override;
    void InitState() override;

    /// New volume, overflow and depth of the storage for the tree-shaped models (steady flow, Zebev,
    /// kinematic wave): the outflow over all links that leave the storage is balanced against the inflow by
    /// an under-relaxed fixed-point iteration. Acts once per step (the `updated` flag, cleared by
    /// SetOverflow); later calls in the same step return at once.
    /// @param linkPosition index in the registry's sortedLinks of the first link whose node1 is this
    ///        storage; the links that leave the storage follow it without a gap
    /// @param tStep routing step [s]
    void UpdateStorageState(std::size_t linkPosition, double tStep);
    /// Sum of GetLinkInflow(tStep) [ft3/s] of the sorted links from linkPosition on while they leave this
    /// storage.
    double GetStorageOutflow(std::size_t linkPosition, double tStep);

    TStorageStats storageStats;
    double areaExponent = 0.0;
    double areaConstant = 0.0;
    double areaCoefficient = 0.0;
    double lastLosses = 0.0; ///< evaporation volume of the last GetLosses call [ft3]
    double evapFactor = 0.0;
    std::unique_ptr<Table> areaTable;
    double residenceTime = 0.0; ///< hydraulic residence time [s], kept by the quality routing

private:
    // Reports the record values that cannot be simulated; false when the area law is unusable.
    void CheckRecord(const FluvioInterface::ISpeicherschacht& record);
    void ReadAreaLaw(const FluvioInterface::ISpeicherschacht& record);
    // Stored volume of the power law at a depth [ft3].
    double FunctionalVolume(double depth) const;
};

} // namespace Orvo::Fluvio::Simulation
