/*
 * Gets area from depth by searching the rising depth table backwards.
 */
#include "xsect/XsectLookupInvers.h"

namespace Orvo::Fluvio::Simulation {

double XsectLookupInvers::GetAofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    return aFull * InvLookup(y / yFull, yTable);
}

} // namespace Orvo::Fluvio::Simulation
