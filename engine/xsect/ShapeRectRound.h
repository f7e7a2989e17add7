#pragma once
// Closed rectangle on a round bottom (a circular segment); crown blend above 98 % of the full area.

#include "xsect/ShapeCircular.h"

namespace Orvo::Fluvio::Simulation {

class ShapeRectRound : public ShapeCircular {
public:
    /// @param depth height [ft] @param width width [ft] @param radius radius of the bottom, at least width/2
    /// [ft]
    ShapeRectRound(double depth, double width, double radius);

    double GetAofY(double y) const override;
    double GetYofA(double a) const override;
    double GetWofY(double y) const override;
    double GetRofY(double y) const override;
    double GetRofA(double a) const override;
    double GetSofA(double a) const override;
    double GetdSdA(double a) const override;
    using ShapeCircular::GetdSdA;
    /// The circle's shared angle does not apply to this shape's own section factor.
    void GetSofAWithSlope(double a, double& s, double& dSdA) const override {
        Xsect::GetSofAWithSlope(a, s, dSdA);
    }
    // The depth is this shape's own, not the circle's.
    void GetSofAWithSlopeAndDepth(double a, double& s, double& dSdA, double& y) const override {
        Xsect::GetSofAWithSlopeAndDepth(a, s, dSdA, y);
    }
    void GetSofAWithSlopeAndDepthOfShare(double alpha, double& s, double& dSdA, double& y) const override {
        Xsect::GetSofAWithSlopeAndDepthOfShare(alpha, s, dSdA, y);
    }
    /// Area of a section factor, searched on this shape's own section factor (not the circle's table).
    double GetAofS(double s) const override;
    void GetAofSWithDepth(double s, double& a, double& y) const override { Xsect::GetAofSWithDepth(s, a, y); }
    void GetShareOfSWithDepth(double psi, double& alpha, double& y) const override {
        Xsect::GetShareOfSWithDepth(psi, alpha, y);
    }

    double yBot; ///< height of the round bottom segment [ft]
    double aBot; ///< area of the round bottom segment [ft2]
    double sBot; ///< section factor of the full circle of radius rBot
    double rBot; ///< radius of the bottom [ft]

    static constexpr double AlphaMax = 0.98; ///< relative area where the crown blend starts

private:
    double BottomAngle() const;
    double WettedHalfAngle(double y) const;
};

} // namespace Orvo::Fluvio::Simulation
