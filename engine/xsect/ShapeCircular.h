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
    void GetShareOfSWithDepth(double psi, double& alpha, double& y) const override;
    double GetRofA(double a) const override;
    double GetdSdA(double a) const override;
    using XsectLookup::GetdSdA;
    void GetSofAWithSlope(double a, double& s, double& dSdA) const override;
    void GetSofAWithSlopeAndDepth(double a, double& s, double& dSdA, double& y) const override;
    void GetSofAWithSlopeAndDepthOfShare(double alpha, double& s, double& dSdA, double& y) const override;
    double GetAoverL(double y) const override;

    /// @param alpha relative area @return central angle of the wetted arc [rad]
    static double circleAngleOfArea(double alpha);
    /// @param psi relative section factor @return central angle of the wetted arc [rad]
    static double circleAngleOfSectionFactor(double psi);
    /// Area and depth of the nearly empty circle at a section factor, exact to rounding, from one power.
    /// @param psi relative section factor, between the series range and SmallSectionFactor
    /// @param alpha relative area out @param y relative depth out
    static void circleAreaAndDepthOfSectionFactor(double psi, double& alpha, double& y);
    /// Section factor, its slope and the depth of the nearly empty circle at an area, exact to rounding.
    /// @param alpha relative area, between the series range and SmallArea
    /// @param psi relative section factor out @param slope dS/dA over rFull^(2/3) out
    /// @param y relative depth out
    static void circleSectionFactorOfAreaWithSlopeAndDepth(double alpha, double& psi, double& slope,
                                                           double& y);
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
    /// GetSofAWithSlopeAndDepth at the relative area alpha of the area a.
    void SofAWithSlopeAndDepth(double alpha, double a, double& s, double& dSdA, double& y) const;
    /// GetSofAWithSlopeAndDepth at a relative area of at least SmallArea, for S and Y tables of one length.
    void TabulatedSofAWithSlopeAndDepth(double alpha, double& s, double& dSdA, double& y) const;

    double rFullPower = 0.0; ///< rFull^(2/3) of the circle [ft^(2/3)], for its closed-form slope
};

} // namespace Orvo::Fluvio::Simulation
