#pragma once
// Live result record of a weir.

#include "host/LinkDTO.h"

#include <FluvioInterface/IWehrDTO.h>

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

class Weir;

/// The link record of a weir with its plate position and its overflow statistics.
class WehrDTO : public LinkDTO, public FluvioInterface::IWehrDTO {
public:
    double Stellung() const override;
    void Stellung(double value) override;
    double Ueberfallhoehe() const override;
    double Ueberlaufvolumen() const override;
    double Ueberlaufdauer() const override;
    int32_t AnzahlUeberlaufereignisse() const override;

private:
    /// The bound weir; throws once the engine is closed.
    Weir& Wehr() const;
};

} // namespace Orvo::Fluvio::Simulation
