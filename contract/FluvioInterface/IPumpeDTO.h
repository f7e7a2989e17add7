#pragma once
// Live result record of a pump.

#include <FluvioInterface/ILinkDTO.h>

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a pump, in the host's unit system. Status here is the setting as a flow
/// [m³/s or ft³/s], and writing it changes the setting at once.
/// Curve rows are indexed from 0; the per-row statistics are 0 for ideal pumps and setting-driven pumps.
class IPumpeDTO : public virtual ILinkDTO {
public:
    /// Whether the pump runs at full setting.
    virtual bool StatusAN() const = 0;
    /// Switches the pump on (setting 1) or off (setting 0) from the next routing step.
    virtual void StatusAN(bool value) = 0;
    /// Row of the pump curve used last.
    virtual int32_t Stufe() const = 0;
    /// Sets the row of the pump curve used last.
    virtual void Stufe(int32_t value) = 0;
    /// Time spent on a curve row [min].
    virtual double StufeDauer(int32_t row) const = 0;
    /// Volume pumped on a curve row [m³ or ft³].
    virtual double StufeVolumen(int32_t row) const = 0;
    /// Number of times the pump was switched on during the run (a pump running at the start is not counted).
    virtual int64_t AnzahlEinschaltungen() const = 0;
    /// Time the pump was switched on [min].
    virtual double Laufzeit() const = 0;
    /// Volume the pump lifted [m³ or ft³].
    virtual double Foerdervolumen() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
