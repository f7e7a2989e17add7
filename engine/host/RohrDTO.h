#pragma once
// Live result record of a pipe.

#include "host/LinkDTO.h"

#include <FluvioInterface/IRohrDTO.h>

namespace Orvo::Fluvio::Simulation {

class Conduit;

/// The link record of a conduit with its full-flow values and its cross section.
class RohrDTO : public LinkDTO, public virtual FluvioInterface::IRohrDTO {
public:
    double DurchflussVollfuellung() const override;
    double GeschwindigkeitVollfuellung() const override;
    double FlaecheVollfuellung() const override;
    double HoeheVollfuellung() const override;
    double MaximaleBreite() const override;
    double HydraulischerRadius() const override;
    double Gefaelle() const override;
    /// Computational (possibly lengthened) length.
    double LaengeSimulation() const override;
    /// Depth at which the pipe's flow area is the given area.
    double GetHoeheTeilfuellung(double area) const override;
    void SetGeometrie(FluvioInterface::EProfiltyp profiltyp, double hoehe, double breite) override;

protected:
    /// The bound conduit; throws once the engine is closed.
    Conduit& Rohr() const;
};

} // namespace Orvo::Fluvio::Simulation
