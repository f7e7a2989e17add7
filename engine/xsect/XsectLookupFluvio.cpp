/*
 * Derives everything from tables by depth. Depth from area inverts the area table, and radius from
 * area goes through that depth, so aTable must rise.
 */
#include "xsect/XsectLookupFluvio.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

double XsectLookupFluvio::GetAofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    return aFull * Lookup(y / yFull, aTable);
}

double XsectLookupFluvio::GetYofA(double a) const {
    return yFull * InvLookup(a / aFull, aTable);
}

double XsectLookupFluvio::GetWofY(double y) const {
    return wMax * Lookup(y / yFull, wTable);
}

double XsectLookupFluvio::GetRofY(double y) const {
    return rFull * Lookup(y / yFull, rTable);
}

double XsectLookupFluvio::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    return GetRofY(GetYofA(a));
}

void XsectLookupFluvio::GetSmax() {
    double largest = 0.0;
    const std::size_t n = std::min(aTable.size(), rTable.size());
    for (std::size_t i = 1; i < n; ++i)
        largest = std::max(largest, aTable[i] * std::pow(rTable[i], kTwoThirds));
    sMax = sFull * largest;
}

void XsectLookupFluvio::SetFullValues(double depth, const FullFlowFactors& factors) {
    yFull = depth;
    aFull = factors.area * depth * depth;
    rFull = factors.radius * depth;
    wMax = factors.width * depth;
    // sFull must exist before GetSmax scales by it; aMax is a fixed share, not the table's
    // maximum.
    SetFullSectionFactor();
    aMax = kAmaxShare * aFull;
    GetSmax();
}

} // namespace Orvo::Fluvio::Simulation
