#include "network/TimeseriesTable.h"

#include "network/Const.h"

namespace Orvo::Fluvio::Simulation {

void TimeseriesTable::AddEntry(FluvioInterface::Duration offset, double value) {
    Table::AddEntry(offset.count() / Const::SECperDAY, value);
}

void TimeseriesTable::Init() {
    GetFirstEntry(x1, y1);
    x2 = x1;
    y2 = y1;
    GetNextEntry(x2, y2);
    initialised = true;
}

double TimeseriesTable::TseriesLookup(double x, bool extend) {
    if (!initialised)
        Init();
    if (x1 <= x && x <= x2 && x1 != x2)
        return Interpolate(x, x1, y1, x2, y2);
    if (x1 == x2 || x < x1) {
        // The clock went back (or the bracket ran off the end): start over from the first row.
        GetFirstEntry(x1, y1);
        if (x < x1)
            return extend ? y1 : 0.0;
    } else {
        x1 = x2;
        y1 = y2;
    }
    while (GetNextEntry(x2, y2)) {
        if (x <= x2)
            return Interpolate(x, x1, y1, x2, y2);
        x1 = x2;
        y1 = y2;
    }
    return extend ? y1 : 0.0;
}

} // namespace Orvo::Fluvio::Simulation
