#pragma once
// Named curve from the host: a table, a time series or both, referred to by control rules.

#include "network/NetObject.h"

#include <memory>

namespace FluvioInterface {
class IKurve;
}

namespace Orvo::Fluvio::Simulation {

class ElementContext;
class Table;
class TimeseriesTable;

class Curve : public NetObject {
public:
    /// Registers the curve in the owner's list of all objects.
    explicit Curve(ElementContext& owner);
    ~Curve() override;

    /// Registers the name and copies the record's table and time series, values unconverted.
    void Init(const FluvioInterface::IKurve& record);

    /// The curve's table, or null when the record had none.
    std::unique_ptr<Table> table;
    /// The curve's time series, or null when the record had none.
    std::unique_ptr<TimeseriesTable> series;
};

} // namespace Orvo::Fluvio::Simulation
