#pragma once
// Constants of the dynamic wave's momentum solution, shared by its scalar and its lane form.

#include "network/FlowClass.h"

#include <cstdint>

namespace Orvo::Fluvio::Simulation::LinkFlow {

constexpr double MAXVELOCITY = 50.0;        // [ft/s]
constexpr double RELAXATION_FLOOR = 0.001;  // flow kept when relaxation would flip the sign
constexpr double MIN_FROUDE_DEPTH = 0.0001; // [ft], no Froude number of a nearly dry or just full section
constexpr double WIDTH_CLAMP_SHARE = 0.96;  // closed sections report their width at 96 % of the depth
constexpr int32_t QUADRATIC_INTERVALS = 2;  // the section tables curve most near the invert

} // namespace Orvo::Fluvio::Simulation::LinkFlow
