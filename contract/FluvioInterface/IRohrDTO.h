#pragma once
// Live result record of a pipe.

#include <FluvioInterface/EProfiltyp.h>
#include <FluvioInterface/ILinkDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state and full-flow values of a pipe, in the host's unit system. LaengeSimulation is the
/// computational (possibly lengthened) length and GetHoeheTeilfuellung reads the pipe's cross section.
class IRohrDTO : public virtual ILinkDTO {
public:
    /// Full-flow capacity of one barrel [m³/s or ft³/s].
    virtual double DurchflussVollfuellung() const = 0;
    /// Full-flow velocity [m/s or ft/s].
    virtual double GeschwindigkeitVollfuellung() const = 0;
    /// Flow area when full [m² or ft²].
    virtual double FlaecheVollfuellung() const = 0;
    /// Full depth of the cross section [m or ft].
    virtual double HoeheVollfuellung() const = 0;
    /// Largest top width of the cross section [m or ft].
    virtual double MaximaleBreite() const = 0;
    /// Hydraulic radius when full [m or ft].
    virtual double HydraulischerRadius() const = 0;
    /// Slope [%].
    virtual double Gefaelle() const = 0;
    /// Replaces the cross section by a new one of the given type, height and width [m or ft] and
    /// revalidates the pipe.
    virtual void SetGeometrie(EProfiltyp profiltyp, double hoehe, double breite) = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
