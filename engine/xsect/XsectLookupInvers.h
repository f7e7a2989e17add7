#pragma once
// Tabulated section without an area table: the depth-to-area relation comes from the Y table inverted.

#include "xsect/XsectLookupBaseClassic.h"

namespace Orvo::Fluvio::Simulation {

class XsectLookupInvers : public XsectLookupBaseClassic {
public:
    using XsectLookupBaseClassic::XsectLookupBaseClassic;

    double GetAofY(double y) const override;
};

} // namespace Orvo::Fluvio::Simulation
