#pragma once
// Circular force main with Hazen-Williams or Darcy-Weisbach friction.

#include "network/ProjectOptions.h"
#include "xsect/ShapeCircular.h"

namespace Orvo::Fluvio::Simulation {

class ShapeForceMain : public ShapeCircular {
public:
    /// @param diameter pipe diameter [ft] @param roughnessValue Hazen-Williams C or Darcy-Weisbach roughness
    /// height [ft] @param law friction law of the force main
    ShapeForceMain(double diameter, double roughnessValue, ProjectOptions::ForceMainType law);

    /// @param lengthFactor conduit lengthening factor @return friction factor of the law (0 for another law)
    double GetRoughFactor(double lengthFactor) const;
    /// @param slope conduit slope @return equivalent Manning n (0 for another law)
    double GetEquivN(double slope) const;
    /// Friction of the full force main in the implicit momentum equation, g S_f / |v| [1/s], by its law;
    /// roughFactor carries the law's constant and the lengthening.
    /// @param v velocity [ft/s], positive @param r hydraulic radius [ft]
    double FullFrictionTerm(double v, double r) const;
    /// Darcy-Weisbach friction factor (Swamee-Jain above Re 4000, laminar below 2000, blended between).
    /// @param e roughness height [ft] @param r hydraulic radius [ft] @param re Reynolds number
    static double frictionFactor(double e, double r, double re);

    double roughness;
    double roughFactor = 0.0; ///< set by the conduit
    ProjectOptions::ForceMainType forceMainLaw;

    using enum ProjectOptions::ForceMainType;
};

} // namespace Orvo::Fluvio::Simulation
