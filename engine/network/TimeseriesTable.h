#pragma once
// Table over time with a moving bracket, for lookups whose argument advances with the routing clock.

#include "network/Table.h"

#include <FluvioInterface/Types.h>

namespace Orvo::Fluvio::Simulation {

/// Rows are (offset from the simulation start in days, value).
class TimeseriesTable : public Table {
public:
    /// Appends a row at a time offset from the simulation start (stored in days).
    void AddEntry(FluvioInterface::Duration offset, double value);
    /// Sets the bracket to the first two rows.
    void Init();
    /// Value at time x [days since the simulation start]; outside the rows the end value when extend is set,
    /// else 0. Moving forward from the current bracket costs amortised constant time.
    double TseriesLookup(double x, bool extend);

private:
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    bool initialised = false;
};

} // namespace Orvo::Fluvio::Simulation
