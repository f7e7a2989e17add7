#pragma once
// Common part of the special profiles: full values and the three relative tables (area, hydraulic radius
// and top width at equal steps of depth) from which a custom cross section is built.

#include "network/NetObject.h"
#include "xsect/Xsect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class Profile : public NetObject {
public:
    /// Registers the profile in the owner's list of all objects and in its list of profiles.
    explicit Profile(Netz& owner);

    int32_t pointCount = 0;     ///< entries of each table
    double yFull = 0.0;         ///< full depth [ft] (irregular profiles only)
    double aFull = 0.0;         ///< full area (absolute for irregular profiles, per height^2 otherwise)
    double rFull = 0.0;         ///< full hydraulic radius
    double wMax = 0.0;          ///< largest top width
    double sMax = 0.0;          ///< largest section factor over the table entries
    double aMax = 0.0;          ///< area at which sMax occurs
    std::vector<double> aTable; ///< area at entry i divided by aFull
    std::vector<double> rTable; ///< hydraulic radius at entry i divided by rFull
    std::vector<double> wTable; ///< top width at entry i divided by wMax
    bool isIrregular = false;
    bool isOpen = false;
    std::unique_ptr<Xsect> xsect; ///< the profile's own cross section (regular profiles)
};

} // namespace Orvo::Fluvio::Simulation
