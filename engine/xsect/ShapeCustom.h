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

    /// Takes the profile's tables and full values again, after the profile brought them up to date.
    void Refresh();

    const Profile& profile; ///< the special profile the section was built from

private:
    double height; ///< full depth a regular profile is scaled to [ft]
};

} // namespace Orvo::Fluvio::Simulation
