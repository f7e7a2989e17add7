#pragma once
// Live result record of a pump.

#include "host/LinkDTO.h"

#include <FluvioInterface/IPumpeDTO.h>

namespace Orvo::Fluvio::Simulation {

class Pump;

/// The link record of a pump: its on/off state, its curve row and the time and volume per curve row. A row
/// outside the pump's curve throws FluvioInterface::FluvioInvalidOperationException.
class PumpeDTO final : public LinkDTO, public FluvioInterface::IPumpeDTO {
public:
    using LinkDTO::Status;

    bool StatusAN() const override;
    void StatusAN(bool value) override;
    int32_t Stufe() const override;
    void Stufe(int32_t value) override;
    /// The setting as a flow.
    double Status() const override;
    /// Sets the setting as a flow, at once.
    void Status(double value) override;
    double StufeDauer(int32_t row) const override;
    double StufeVolumen(int32_t row) const override;
    int64_t AnzahlEinschaltungen() const override;
    double Laufzeit() const override;
    double Foerdervolumen() const override;

private:
    Pump& Pumpe() const;
    // Whether the per-row statistics apply: a pump with a curve, and row one of its rows.
    bool RowCounted(int32_t row) const;
};

} // namespace Orvo::Fluvio::Simulation
