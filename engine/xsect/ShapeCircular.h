#pragma once
// Circular pipe: table lookups, with closed forms of the circle for nearly empty pipes.

#include "xsect/XsectLookup.h"

namespace Orvo::Fluvio::Simulation {

class ShapeCircular : public XsectLookup {
public:
    /// @param diameter pipe diameter [ft]
    explicit ShapeCircular(double diameter);

    double GetAofY(double y) const override;
    double GetRofY(double y) const override;
    double GetWofY(double y) const override;
    double GetYofA(double a) const override;
    double GetSofA(double a) const override;
    double GetAofS(double s) const override;
    void GetAofSWithDepth(double s, double& a, double& y) const override;
    double GetRofA(double a) const override;
    double GetdSdA(double a) const override;
    using XsectLookup::GetdSdA;
    void GetSofAWithSlope(double a, double& s, double& dSdA) const override;
    void GetSofAWithSlopeAndDepth(double a, double& s, double& dSdA, double& y) const override;
    double GetAoverL(double y) const override;

    /// @param alpha relative area @return central angle of the wetted arc [rad]
    static double circleAngleOfArea(double alpha);
    /// @param psi relative section factor @return central angle of the wetted arc [rad]
    static double circleAngleOfSectionFactor(double psi);
    /// The wetted arc of a relative section factor solved to rounding, without powers in its steps.
    /// @param psi relative section factor, above the series range
    /// @param theta central angle out [rad] @param t theta - sin theta out @param cosTheta cos theta out
    static void circleArcOfSectionFactor(double psi, double& theta, double& t, double& cosTheta);
    /// The wetted arc of a relative area solved to rounding.
    /// @param alpha relative area, between the series range and 0.04
    /// @param theta central angle out [rad] @param cosTheta its cosine out
    static void circleArcOfArea(double alpha, double& theta, double& cosTheta);
    /// @param cosTheta cosine of the central angle of the wetted arc @return relative depth
    static double circleDepthOfArc(double cosTheta);
    /// @param alpha relative area @return relative depth
    static double circleDepthOfArea(double alpha);
    /// @param alpha relative area @return relative section factor
    static double circleSectionFactorOfArea(double alpha);
    /// @param psi relative section factor @return relative area
    static double circleAreaOfSectionFactor(double psi);

    /// Below this relative area the closed forms replace the tables.
    static constexpr double SmallArea = 0.04;
    /// Below this relative section factor the closed form replaces the S table.
    static constexpr double SmallSectionFactor = 0.015;

private:
    /// GetSofAWithSlopeAndDepth at a relative area of at least SmallArea, for S and Y tables of one length.
    void TabulatedSofAWithSlopeAndDepth(double alpha, double& s, double& dSdA, double& y) const;

    double rFullPower = 0.0; ///< rFull^(2/3) of the circle [ft^(2/3)], for its closed-form slope
};

} // namespace Orvo::Fluvio::Simulation
