#pragma once
// Common part of the special profiles: full values and the three relative tables (area, hydraulic radius
// and top width at equal steps of depth) from which a custom cross section is built.

#include "network/ElementContext.h"
#include "network/NetObject.h"
#include "xsect/Xsect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace FluvioInterface {
class ISonderprofil;
}

namespace Orvo::Fluvio::Simulation {

class Profile : public NetObject {
public:
    /// Registers the profile in the owner's list of all objects and in its list of profiles.
    explicit Profile(ElementContext& owner);

    using NetObject::Init;
    /// Reads the host record and computes the tables and full values once.
    virtual void Init(const FluvioInterface::ISonderprofil& record) = 0;

    /// Brings the tables up to date with options handed over after the profile was added; nothing here.
    virtual void Refresh(const ProjectOptions& options);

    /// The engine as the profile sees it.
    ElementContext& Context() const { return static_cast<ElementContext&>(*owner); }

    /// Whether the tables describe a section with water area, radius and width, so that a conduit may use it.
    bool IsUsable() const;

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
    bool isValid = false;         ///< the host table was usable and the tables were normalised
    std::unique_ptr<Xsect> xsect; ///< the profile's own cross section; none for an unusable profile

protected:
    /// The largest section factor of the tables and its area, before they are normalised.
    void SetMaxSectionFactor();
    /// Divides the tables by the full values; false, leaving them as they are, when one of those is 0.
    bool Normalize();
    /// Zero full values and empty tables, so that nothing can read an unusable profile's partial results.
    void MarkUnusable();
};

} // namespace Orvo::Fluvio::Simulation
