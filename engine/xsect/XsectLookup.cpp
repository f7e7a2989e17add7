/*
 * Answers area and hydraulic radius directly from depth tables, scaling each relative entry by its
 * full value.
 */
#include "xsect/XsectLookup.h"

namespace Orvo::Fluvio::Simulation {

double XsectLookup::GetAofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    return aFull * Lookup(y / yFull, aTable);
}

double XsectLookup::GetRofY(double y) const {
    return rFull * Lookup(y / yFull, rTable);
}

} // namespace Orvo::Fluvio::Simulation
