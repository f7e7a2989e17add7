#pragma once
// Live result record of a link: converts the link's state and statistics on every access.

#include "host/EngineLifetime.h"
#include "network/CompactArray.h"

#include <FluvioInterface/ILinkDTO.h>

#include <cstdint>
#include <memory>

namespace Orvo::Fluvio::Simulation {

class Link;
class UnitConverter;

/// Reads are converted with the output converter, writes with the input converter; the upper and lower end
/// values refer to the host's upper and lower node also after the engine reversed a conduit. Every access
/// throws FluvioInterface::FluvioInvalidOperationException once the engine is closed, and a pollutant index
/// outside 0 to the number of pollutants - 1 throws the same exception.
class LinkDTO : public virtual FluvioInterface::ILinkDTO {
public:
    /// Binds the record to its link and to the engine core's liveness token; called once by the facade.
    void Set(Link* link, std::shared_ptr<const EngineLifetime> lifetime);

    double Durchfluss() const override;
    void Durchfluss(double value) override;
    double Volumen() const override;
    void Volumen(double value) override;
    double Wasserstand() const override;
    void Wasserstand(double value) override;
    double Status() const override;
    void Status(double value) override;
    double MaximalerWasserstand() const override;
    double Geschwindigkeit() const override;
    double MaximaleGeschwindigkeit() const override;
    FluvioInterface::CalendarTime ZeitpunktMaximaleGeschwindigkeit() const override;
    FluvioInterface::CalendarTime ZeitpunktMaximalerDurchfluss() const override;
    double MaximalerDurchfluss() const override;
    double LaengeSimulation() const override;
    double Froude() const override;
    double Auslastung() const override;
    double MaximaleAuslastung() const override;
    double WasserstandOben() const override;
    double WasserstandUnten() const override;
    double MaximalerWasserstandOben() const override;
    double MaximalerWasserstandUnten() const override;
    FluvioInterface::CalendarTime ZeitpunktMaximalerWasserstandOben() const override;
    FluvioInterface::CalendarTime ZeitpunktMaximalerWasserstandUnten() const override;
    double GanglinieDauer() const override;
    double GanglinieVolumen() const override;
    double AnzahlZeitkritisch() const override;
    int32_t FlowClass() const override;
    int32_t StabilitaetsIndex() const override;
    double StoffkonzentrationGet(int32_t pollutant) const override;
    void StoffkonzentrationSet(int32_t pollutant, double value) override;
    double FrachtGet(int32_t pollutant) const override;
    double GetHoeheTeilfuellung(double area) const override;
    void Validate() override;

protected:
    /// The bound link; throws once the engine is closed or when the record was never bound.
    Link& Object() const;
    /// The bound link for a write to its state, which the engine core notes first.
    Link& WrittenObject() const;
    /// The converter from engine to host units.
    const UnitConverter& Out() const;
    /// The converter from host to engine units.
    const UnitConverter& In() const;

    Link* m_Objekt = nullptr;

private:
    // True when the engine turned the link around, so that its first end is the host's lower node.
    bool Reversed() const;
    double PollutantValue(const CompactArray<double>& values, int32_t pollutant) const;

    std::shared_ptr<const EngineLifetime> m_Lifetime;
};

} // namespace Orvo::Fluvio::Simulation
