#pragma once
// Special profile drawn as full widths at relative heights from floor to crown; its values are relative to
// the profile height, so that one profile serves pipes of any height.

#include "xsect/Profile.h"

#include <FluvioInterface/Types.h>

namespace Orvo::Fluvio::Simulation {

class ElementContext;

class RegularProfile : public Profile {
public:
    /// Registers the profile in the owner's list of all objects and in its list of profiles.
    explicit RegularProfile(ElementContext& owner);

    /// Computes the tables from the width table (a fatal message when it is unusable) and builds the
    /// profile's own section of height Profilhoehe.
    void Init(const FluvioInterface::ISonderprofil& record) override;

    /// Width at y on the wall from (y1, w1) to (y2, w2); w2 on a horizontal step.
    static double GetWidth(double y, double y1, double y2, double w1, double w2);
    /// Area of the trapezoid between two heights.
    static double GetArea(double y, double w, double yPrev, double wPrev);
    /// Length of both side walls between two heights.
    static double GetPerim(double y, double w, double yPrev, double wPrev);

    double sumPerimeter = 0.0; ///< running wetted perimeter while the tables are computed
    double sumArea = 0.0;      ///< running area while the tables are computed

private:
    /// Reads the rows from the first on; false once they are used up.
    class RowCursor;

    bool ComputeShapeTables(const FluvioInterface::Table& rows);
    bool GetNextInterval(RowCursor& rows, double y, double yPrev, double wPrev, double& y1, double& y2,
                         double& w1, double& w2);
    /// False, after a message, for a row or a height that cannot be computed with.
    bool CheckValues(const FluvioInterface::ISonderprofil& record);
};

} // namespace Orvo::Fluvio::Simulation
