#pragma once
// Ordinary manhole.

#include "network/Node.h"

namespace FluvioInterface {
class ISchacht;
}

namespace Orvo::Fluvio::Simulation {

class Junction : public Node {
public:
    /// Appends the junction to the owner's node and junction lists.
    explicit Junction(ElementContext& owner);
    ~Junction() override;

    /// Reads a manhole record: name, invert, lid and ground, initial level, ponded and surface areas.
    void Init(const FluvioInterface::ISchacht& record);

    void InitState() override;

private:
    // Reports the record values that cannot be simulated.
    void CheckRecord(const FluvioInterface::ISchacht& record);
    // Ponded and surface areas from the project options and the record's own areas.
    void ResolveAreas();

    // What the record said, kept because the area options are set after the records are added.
    bool pressureTight = false;
    bool hasOwnPondedArea = false;
    bool hasOwnSurfArea = false;
    double ownPondedArea = 0.0;
    double ownSurfArea = 0.0;
};

} // namespace Orvo::Fluvio::Simulation
