/*
 * Sets the full depth, width, area, radius and section factors to one tiny constant, while both
 * lookups below answer 0 whatever the argument.
 */
#include "xsect/ShapeDummy.h"

#include "network/Const.h"

namespace Orvo::Fluvio::Simulation {

ShapeDummy::ShapeDummy() {
    yFull = Const::TINY;
    wMax = Const::TINY;
    aFull = Const::TINY;
    rFull = Const::TINY;
    sFull = Const::TINY;
    sMax = Const::TINY;
    aMax = aFull;
    isDummy = true;
    isOpen = true;
}

double ShapeDummy::GetAofS(double) const {
    return 0.0;
}

double ShapeDummy::GetRofA(double) const {
    return 0.0;
}

} // namespace Orvo::Fluvio::Simulation
