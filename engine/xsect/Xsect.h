#pragma once
// Cross section of one barrel: full-flow values and the geometry questions of the routing
// (area, depth, width, hydraulic radius, section factor and critical depth).

#include <FluvioInterface/EProfiltyp.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Orvo::Fluvio::Simulation {

class ElementContext;

class Xsect {
public:
    Xsect() = default;
    Xsect(const Xsect&) = delete;
    Xsect& operator=(const Xsect&) = delete;
    virtual ~Xsect() = default;

    /// Builds the section of a profile type from its geometry values (host units; g2 of type 50 is a
    /// roughness, g3 of types 58 and 900 and g4 of type 900 are taken raw).
    /// @param type profile type @param profileName special profile name (types 68, 69, 901)
    /// @param g1 height or diameter [m or ft] @param context the engine as the section sees it
    /// (converter, options, special profiles)
    static std::unique_ptr<Xsect> Create(FluvioInterface::EProfiltyp type, const std::wstring& profileName,
                                         double g1, std::optional<double> g2, std::optional<double> g3,
                                         std::optional<double> g4, const ElementContext& context);

    /// @param a flow area [ft2] @return hydraulic radius [ft]
    virtual double GetRofA(double a) const;
    /// @param a flow area [ft2] @return section factor A R^(2/3) [ft^(8/3)]
    virtual double GetSofA(double a) const;
    /// @param s section factor [ft^(8/3)] @return flow area [ft2]
    virtual double GetAofS(double s) const;
    /// @param a flow area [ft2] @return slope of the section factor dS/dA [ft^(2/3)]
    virtual double GetdSdA(double a) const;
    /// Section factor and its slope at one area, for searches that need both; shapes whose two functions
    /// share an expensive step compute it once.
    /// @param a flow area [ft2] @param s section factor out [ft^(8/3)] @param dSdA slope out [ft^(2/3)]
    virtual void GetSofAWithSlope(double a, double& s, double& dSdA) const;
    /// Section factor, its slope and the depth at one area, for a search whose result is also wanted as a
    /// depth; shapes that find the depth on the way to the section factor hand it on, and may solve what
    /// the separate functions search within a tolerance to rounding.
    /// @param a flow area [ft2] @param s section factor out [ft^(8/3)] @param dSdA slope out [ft^(2/3)]
    /// @param y depth out [ft], what GetYofA(a) answers
    virtual void GetSofAWithSlopeAndDepth(double a, double& s, double& dSdA, double& y) const;
    /// GetSofAWithSlopeAndDepth at a relative area, for a search over relative areas; shapes whose tables
    /// and closed forms take the relative area spare the product with aFull and the quotient back, so
    /// that they may differ from GetSofAWithSlopeAndDepth(alpha aFull) by rounding.
    /// @param alpha flow area over the full area
    virtual void GetSofAWithSlopeAndDepthOfShare(double alpha, double& s, double& dSdA, double& y) const;
    /// Area of a section factor and the depth at that area, for a routing that needs both every step;
    /// shapes may solve to rounding, in fewer operations, what GetAofS and GetYofA search within a
    /// tolerance.
    /// @param s section factor [ft^(8/3)] @param a flow area out [ft2] @param y depth out [ft]
    virtual void GetAofSWithDepth(double s, double& a, double& y) const;
    /// GetAofSWithDepth in relative terms, for a routing normalised by the full section; shapes whose tables
    /// and closed forms answer in relative terms spare the products with the full values and the quotients
    /// back, so that they may differ from GetAofSWithDepth by rounding.
    /// @param psi section factor over the full section factor @param alpha area over the full area out
    /// @param y depth out [ft]
    virtual void GetShareOfSWithDepth(double psi, double& alpha, double& y) const;
    /// @param y flow depth [ft] @return flow area [ft2]
    virtual double GetAofY(double y) const;
    /// @param a flow area [ft2] @return flow depth [ft]
    virtual double GetYofA(double a) const;
    /// @param y flow depth [ft] @return top width [ft]
    virtual double GetWofY(double y) const;
    /// @param y flow depth [ft] @return area-to-wetted-perimeter measure [ft]
    virtual double GetAoverL(double y) const;
    /// @return area at which the section factor is largest [ft2]
    virtual double GetAmax() const;
    /// @param y flow depth [ft] @return hydraulic radius [ft]
    virtual double GetRofY(double y) const;
    /// @return side slope of sloped-wall shapes (horizontal per vertical), else 0
    virtual double Slope() const;
    /// @param q flow [ft3/s] @param q2g q^2 / gravity [ft5/s] @return critical depth [ft], not limited
    virtual double CalcYcrit(double q, double q2g);

    /// @param y flow depth [ft] @return top width [ft], closed sections clamped at 96 % of the full depth
    double GetWidth(double y) const;
    /// @return top width at 96 % of the full depth [ft]
    double GetWidth96() const;
    /// @param y flow depth [ft] @return hydraulic radius at min(y, yFull) [ft]
    double GetHydRad(double y) const;
    /// @param y flow depth [ft] @return flow area at min(y, yFull) [ft2]
    double GetArea(double y) const;
    /// @param q flow [ft3/s] @return critical depth [ft], at most yFull (-1e20 when no root was bracketed)
    double GetYcrit(double q);

    /// @param y flow depth [ft] @return critical flow at y less targetFlow [ft3/s]
    double CriticalFlowResidual(double y) const;

    double aFull = 0.0;
    double rFull = 0.0;
    double yFull = 0.0;
    double wMax = 0.0;
    double sFull = 0.0;
    double sMax = 0.0;
    bool isDummy = false;
    bool isOpen = false;
    bool isIrregular = false;
    bool nearCircular = false;
    double aMax = 0.0;
    double targetFlow = 0.0; ///< flow whose critical depth is being sought [ft3/s]

protected:
    /// Section factor of the full section, aFull rFull^(2/3).
    void SetFullSectionFactor();
    /// Crown blend: section factor running linearly from sMax at alphaMax aFull to sFull at aFull.
    double CrownBlendSofA(double a, double alphaMax) const;
    /// Slope dS/dA of the crown blend.
    double CrownBlendSlope(double alphaMax) const;
    /// Share of the top wall added to the wetted perimeter above alphaMax aFull [ft].
    double CrownWallShare(double a, double alphaMax) const;
    /// dS/dA = (5/3 - 2/3 dP/dA R) R^(2/3) with R = GetRofA(a); the central difference for a nearly empty
    /// section.
    double ClosedFormSlope(double a, double dPdA) const;

private:
    double CriticalDepthByEnumeration(double q, double y0);
    double CriticalDepthByRidder(double q, double y0);
};

} // namespace Orvo::Fluvio::Simulation
