/*
 * Scales relative tables by the full values, so SetFullValues must run before any query; a zero
 * aFull or yFull would spoil the quotients.
 */
#include "xsect/XsectLookupBaseClassic.h"

namespace Orvo::Fluvio::Simulation {

double XsectLookupBaseClassic::GetSofA(double a) const {
    return sFull * Lookup(a / aFull, sTable);
}

double XsectLookupBaseClassic::GetAofS(double s) const {
    if (s <= 0.0)
        return 0.0;
    return aFull * InvLookup(s / sFull, sTable);
}

double XsectLookupBaseClassic::GetYofA(double a) const {
    return yFull * Lookup(a / aFull, yTable);
}

double XsectLookupBaseClassic::GetWofY(double y) const {
    return wMax * Lookup(y / yFull, wTable);
}

void XsectLookupBaseClassic::SetFullValues(double depth, double area, double radius, double width,
                                           double sMaxFactor, double aMaxFactor) {
    yFull = depth;
    aFull = area;
    rFull = radius;
    wMax = width;
    // Needs aFull and rFull set above, and must precede sMax, which is a multiple of the sFull it
    // computes.
    SetFullSectionFactor();
    sMax = sMaxFactor * sFull;
    aMax = aMaxFactor * aFull;
}

} // namespace Orvo::Fluvio::Simulation
