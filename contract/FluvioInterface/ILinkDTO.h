#pragma once
// Live result record shared by every link.

#include <FluvioInterface/Types.h>

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state and statistics of one link, read and written in the host's unit system: levels and
/// depths [m or ft], velocities [m/s or ft/s], volumes [m³ or ft³], flows [m³/s or ft³/s], durations [min].
/// The upper and lower end always refer to the host's upper and lower node, also for a reversed conduit.
class ILinkDTO {
public:
    virtual ~ILinkDTO() = default;
    /// Flow.
    virtual double Durchfluss() const = 0;
    /// Sets the flow, e.g. as hot-start state.
    virtual void Durchfluss(double value) = 0;
    /// Water volume in the link.
    virtual double Volumen() const = 0;
    /// Sets the water volume in the link.
    virtual void Volumen(double value) = 0;
    /// Mean flow depth.
    virtual double Wasserstand() const = 0;
    /// Sets the mean flow depth.
    virtual void Wasserstand(double value) = 0;
    /// Current control setting (0 closed … 1 fully open), unconverted.
    virtual double Status() const = 0;
    /// Requests a control setting, applied in the next routing step.
    virtual void Status(double value) = 0;
    /// Largest flow depth so far.
    virtual double MaximalerWasserstand() const = 0;
    /// Signed flow velocity of the last step.
    virtual double Geschwindigkeit() const = 0;
    /// Largest flow velocity so far.
    virtual double MaximaleGeschwindigkeit() const = 0;
    /// Time of the largest velocity.
    virtual CalendarTime ZeitpunktMaximaleGeschwindigkeit() const = 0;
    /// Time of the largest flow.
    virtual CalendarTime ZeitpunktMaximalerDurchfluss() const = 0;
    /// Largest flow so far.
    virtual double MaximalerDurchfluss() const = 0;
    /// Length used by the simulation.
    virtual double LaengeSimulation() const = 0;
    /// Froude number of the flow.
    virtual double Froude() const = 0;
    /// Flow depth as a percentage of the full depth (0 for pumps and links without geometry).
    virtual double Auslastung() const = 0;
    /// The largest Auslastung at the end of any step so far.
    virtual double MaximaleAuslastung() const = 0;
    /// Water level at the upper end.
    virtual double WasserstandOben() const = 0;
    /// Water level at the lower end.
    virtual double WasserstandUnten() const = 0;
    /// Highest water level at the upper end so far.
    virtual double MaximalerWasserstandOben() const = 0;
    /// Highest water level at the lower end so far.
    virtual double MaximalerWasserstandUnten() const = 0;
    /// Time of the highest water level at the upper end.
    virtual CalendarTime ZeitpunktMaximalerWasserstandOben() const = 0;
    /// Time of the highest water level at the lower end.
    virtual CalendarTime ZeitpunktMaximalerWasserstandUnten() const = 0;
    /// Duration of the hydrograph [min].
    virtual double GanglinieDauer() const = 0;
    /// Volume of the hydrograph.
    virtual double GanglinieVolumen() const = 0;
    /// Number of steps whose variable length this link limited.
    virtual double AnzahlZeitkritisch() const = 0;
    /// Flow class of the link in the dynamic wave.
    virtual int32_t FlowClass() const = 0;
    /// Stability index of the link.
    virtual int32_t StabilitaetsIndex() const = 0;
    /// Current concentration of a pollutant in the link.
    virtual double StoffkonzentrationGet(int32_t pollutant) const = 0;
    /// Sets the current concentration of a pollutant in the link.
    virtual void StoffkonzentrationSet(int32_t pollutant, double value) = 0;
    /// Load of a pollutant.
    virtual double FrachtGet(int32_t pollutant) const = 0;
    /// Depth at which the flow area is the given area [m² or ft²] (0 for links without a pipe section).
    virtual double GetHoeheTeilfuellung(double area) const = 0;
    /// Validates the link, reporting faults as messages.
    virtual void Validate() = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
