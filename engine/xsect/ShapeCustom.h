#pragma once
// Section built from a special profile's tables.

#include "xsect/XsectLookupFluvio.h"

namespace Orvo::Fluvio::Simulation {

class Profile;

class ShapeCustom : public XsectLookupFluvio {
public:
    /// @param source special profile (owned by the engine core) @param depth full depth of a regular profile
    /// [ft]
    ShapeCustom(const Profile& source, double depth);

    const Profile& profile; ///< the special profile the section was built from
};

} // namespace Orvo::Fluvio::Simulation
