#pragma once
// Special profile of an open natural channel given as a surveyed transect of station and elevation points,
// with Manning roughness values for the main channel and the two overbanks; its values are absolute.

#include "xsect/Profile.h"

#include <vector>

namespace FluvioInterface {
class IOffenesSonderprofilZusatz;
}

namespace Orvo::Fluvio::Simulation {

class ElementContext;

class IrregularProfile : public Profile {
public:
    /// Manning roughness of a channel whose record gives none.
    static constexpr double kDefaultRoughness = 0.033;

    /// Registers the profile in the owner's list of all objects and in its list of profiles.
    explicit IrregularProfile(ElementContext& owner);

    /// Reads the transect, and the roughness values and bank stations when the record also implements
    /// IOffenesSonderprofilZusatz, computes the tables (a fatal message when the transect is unusable) and
    /// builds the profile's own section.
    void Init(const FluvioInterface::ISonderprofil& record) override;
    /// Computes the tables again when the double-trapezoid option differs from the one they were built with.
    void Refresh(const ProjectOptions& options) override;

    double channelRoughness = 0.0;  ///< the conduit's Manning roughness
    std::vector<double> elevations; ///< elevation of every point [ft], the closing walls included
    std::vector<double> stations;   ///< station of every point [ft]
    int32_t lastPoint = 0;          ///< index of the last point (the top of the right closing wall)
    double nChannel = 0.0;          ///< main-channel roughness of the conveyance
    double leftBank = 0.0;          ///< station where the left overbank meets the channel [ft]
    double rightBank = 0.0;         ///< station where the channel meets the right overbank [ft]
    double nLeft = 0.0;             ///< roughness of the left overbank
    double nRight = 0.0;            ///< roughness of the right overbank

private:
    /// Reads the points and computes the tables; false for a transect that holds no water.
    bool ComputeTables(const FluvioInterface::ISonderprofil& record);
    /// Tables and full values from the closed transect; false when they hold no water.
    bool Tabulate();
    /// The profile's own section.
    void BuildSection();
    /// Area, top width and the radius of the total conveyance at water level e, for table entry i.
    void GetGeometry(int32_t i, double e);
    /// Top width, area and wetted perimeter of the segment ending at point k under water level e.
    void GetSliceGeom(int32_t k, double e, double eLow, double eHigh, double& w, double& a, double& p) const;
    /// Conveyance of the sub-section that ends with segment k, or 0 while the sub-section goes on.
    double GetFlow(int32_t k, double a, double p, bool atBreak) const;
    /// False, after a message, for a value that cannot be computed with.
    bool CheckValues(const FluvioInterface::ISonderprofil& record,
                     const FluvioInterface::IOffenesSonderprofilZusatz* open);
    void ReadRoughness(const FluvioInterface::IOffenesSonderprofilZusatz* open);

    bool doubleTrapezoid = false; ///< the double-trapezoid option the tables were computed with
};

} // namespace Orvo::Fluvio::Simulation
