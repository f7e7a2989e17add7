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
    /// circleAngleOfSectionFactor with the powers of each step shared: two powers instead of four, equal to
    /// within rounding.
    /// @param psi relative section factor @return central angle of the wetted arc [rad]
    static double circleAngleOfSectionFactorSharedPowers(double psi);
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
    // Section factor and its slope of the nearly empty circle at area a and angle theta of the wetted arc.
    void ClosedFormsAtAngle(double a, double theta, double& s, double& dSdA) const;
};

} // namespace Orvo::Fluvio::Simulation
